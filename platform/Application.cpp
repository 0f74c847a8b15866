#include "platform/Application.h"

#include <utility>
#include <vector>

#include "core/ConstructionFenetre.h"

// Qt's hook around every signal emission, the one its test library's signal dumper uses: declared
// here as Qt's private header declares it, since Debian ships that header apart.
struct QSignalSpyCallbackSet {
    typedef void (*BeginCallback)(QObject* caller, int signal_or_method_index, void** argv);
    typedef void (*EndCallback)(QObject* caller, int signal_or_method_index);
    BeginCallback signal_begin_callback, slot_begin_callback;
    EndCallback signal_end_callback, slot_end_callback;
};
void Q_CORE_EXPORT qt_register_signal_spy_callbacks(QSignalSpyCallbackSet* callback_set);

namespace {
TAutourDesActions* AutourInstalle = nullptr;

// The signals being emitted, innermost last, with what their `Entrer` returned.
std::vector<std::pair<QObject*, void*>>& SignauxEnCours()
{
    static std::vector<std::pair<QObject*, void*>> pile;
    return pile;
}

void DebutSignal(QObject* emetteur, int, void**)
{
    SignauxEnCours().emplace_back(emetteur, AutourInstalle ? AutourInstalle->Entrer(emetteur) : nullptr);
}

// A slot that threw skipped the ends of the signals emitted inside it: they end with this one.
void FinSignal(QObject* emetteur, int)
{
    auto& pile = SignauxEnCours();
    while (!pile.empty()) {
        const auto [objet, jeton] = pile.back();
        pile.pop_back();
        if (jeton && AutourInstalle) AutourInstalle->Sortir(jeton);
        if (objet == emetteur) break;
    }
}

class TAutourEvenement {
public:
    explicit TAutourEvenement(QObject* objet) : jeton_(AutourInstalle ? AutourInstalle->Entrer(objet) : nullptr) {}
    ~TAutourEvenement()
    {
        if (jeton_ && AutourInstalle) AutourInstalle->Sortir(jeton_);
    }
    TAutourEvenement(const TAutourEvenement&) = delete;
    TAutourEvenement& operator=(const TAutourEvenement&) = delete;

private:
    void* jeton_;
};
}  // namespace

void InstallerAutourDesActions(TAutourDesActions* autour)
{
    static QSignalSpyCallbackSet rappels{DebutSignal, nullptr, FinSignal, nullptr};
    if (autour && !AutourInstalle) qt_register_signal_spy_callbacks(&rappels);
    if (!autour && AutourInstalle) qt_register_signal_spy_callbacks(nullptr);
    AutourInstalle = autour;
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* destinataire, QEvent* e)
{
    const TGestionnaireNeuf neuf;
    const TAutourEvenement autour(destinataire);
    return QApplication::notify(destinataire, e);
}
