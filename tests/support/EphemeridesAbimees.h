// An ephemeris folder a user could have: every file of the one in use (links to them), but the
// planet and Moon files of 1800-2399 named cut short, as a copy broken off mid-way leaves them. The
// program reads from it while the object lives, and from the folder it read before afterwards.
#pragma once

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
        const fs::path source = env && *env ? fs::path(env) : fs::path(VESPRA_DEFAULT_EPHE);
        dossier_ = NouveauDossierEssai(nom);
        for (const auto& f : fs::directory_iterator(source))
            fs::create_symlink(f.path(), dossier_ / f.path().filename());
        for (const std::string& f : fichiers) {
            std::string octets(f.rfind("semo", 0) == 0 ? 50000 : 100000, '\0');
            std::ifstream(source / f, std::ios::binary).read(octets.data(), static_cast<std::streamsize>(octets.size()));
            fs::remove(dossier_ / f);
            std::ofstream(dossier_ / f, std::ios::binary).write(octets.data(), static_cast<std::streamsize>(octets.size()));
        }
        FermerEphemerides();
        setenv("VESPRA_EPHE", dossier_.c_str(), 1);
        InitialiserCheminEphemerides();
        OublierErreursEphemeride();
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
    std::filesystem::path dossier_;
    std::string avant_;
};
