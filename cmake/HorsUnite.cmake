# Units compiled alone in a grouped build, each with the one-line reason it cannot share a group
# (see CONTRIBUTING.md). None today: every unit's private names are distinct from every other's.
set(VESPRA_HORS_UNITE
)
