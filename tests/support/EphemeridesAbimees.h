// An ephemeris folder a user could have: every file of the one in use (links to them), but the
// planet and Moon files of 1800-2399 named cut short, as a copy broken off mid-way leaves them. The
// program reads from it while the object lives, and from the folder it read before afterwards.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/Ephemeride.h"
#include "support/DossierEssai.h"

class TEphemeridesAbimees {
public:
    // `fichiers`: "sepl_18.se1" is kept to its first 100,000 bytes, "semo_18.se1" to 50,000, so
    // that the years from 1800 on cannot be read from them.
    explicit TEphemeridesAbimees(const std::string& nom,
                                 const std::vector<std::string>& fichiers = {"sepl_18.se1", "semo_18.se1"})
    {
        namespace fs = std::filesystem;
        const char* env = std::getenv("VESPRA_EPHE");
        avant_ = env ? env : "";
        source_ = env && *env ? fs::path(env) : fs::path(VESPRA_DEFAULT_EPHE);
        dossier_ = NouveauDossierEssai(nom);
        for (const auto& f : fs::directory_iterator(source_))
            fs::create_symlink(f.path(), dossier_ / f.path().filename());
        setenv("VESPRA_EPHE", dossier_.c_str(), 1);
        Abimer(fichiers);
        OublierErreursEphemeride();
    }
    // Those of the two files that `fichiers` names cut short, the other one whole again (both
    // whole with an empty list); the library reads them afresh from its next call on.
    void Abimer(const std::vector<std::string>& fichiers)
    {
        namespace fs = std::filesystem;
        for (const char* f : {"sepl_18.se1", "semo_18.se1"}) {
            fs::remove(dossier_ / f);
            if (std::find(fichiers.begin(), fichiers.end(), f) == fichiers.end()) {
                fs::create_symlink(source_ / f, dossier_ / f);
                continue;
            }
            std::string octets(std::string(f).rfind("semo", 0) == 0 ? 50000 : 100000, '\0');
            std::ifstream(source_ / f, std::ios::binary).read(octets.data(), static_cast<std::streamsize>(octets.size()));
            std::ofstream(dossier_ / f, std::ios::binary).write(octets.data(), static_cast<std::streamsize>(octets.size()));
        }
        FermerEphemerides();
        InitialiserCheminEphemerides();
    }
    ~TEphemeridesAbimees()
    {
        FermerEphemerides();
        if (avant_.empty())
            unsetenv("VESPRA_EPHE");
        else
            setenv("VESPRA_EPHE", avant_.c_str(), 1);
        InitialiserCheminEphemerides();
        OublierErreursEphemeride();
        std::error_code e;
        std::filesystem::remove_all(dossier_, e);
    }
    TEphemeridesAbimees(const TEphemeridesAbimees&) = delete;
    TEphemeridesAbimees& operator=(const TEphemeridesAbimees&) = delete;

    const std::filesystem::path& Dossier() const { return dossier_; }
    // The end of the box that names `fichier` as damaged in this folder.
    std::string Endommage(const std::string& fichier) const
    {
        return fichier + " du dossier " + dossier_.string() + " est endommagé.";
    }

private:
    std::filesystem::path dossier_, source_;
    std::string avant_;
};
