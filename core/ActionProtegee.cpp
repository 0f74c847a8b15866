/*
 * Turns a caught exception into the text of an error box by rethrowing it and letting the first
 * matching handler choose the sentence; showing it is left to the caller.
 */
#include "core/ActionProtegee.h"

#include <filesystem>
#include <new>
#include <stdexcept>
#include <typeinfo>

#include "core/ChargerOptions.h"
#include "core/Ephemeride.h"
#include "core/Pascal.h"

std::string TexteEchecAction(std::exception_ptr echec)
{
    // Handlers are tried in order: filesystem_error derives from runtime_error, so below that
    // handler it would fail the typeid test and lose its path.
    try {
        if (echec) std::rethrow_exception(echec);
    } catch (const EEphemerideEnEchec& e) {
        return e.what();
    } catch (const EErreurOptions& e) {
        return e.what();
    } catch (const EConvertError& e) {
        return e.what();
    } catch (const std::bad_alloc&) {
        return MemoireInsuffisante;
    } catch (const std::filesystem::filesystem_error& e) {
        // Empty when the error carries no path; the sentence then drops the name and its leading
        // space.
        const std::string chemin = e.path1().string();
        return "L'action a échoué : le système a refusé d'accéder au fichier" +
               (chemin.empty() ? std::string() : " " + TexteVisible(chemin)) + " ; elle a été abandonnée.";
    } catch (const std::runtime_error& e) {
        // The program's own failures are plain runtime errors with a French text; a library's are
        // of their own kinds.
        if (typeid(e) == typeid(std::runtime_error) && *e.what()) return e.what();
    } catch (const std::length_error&) {
        return "Mémoire insuffisante : l'action demandait un tableau trop grand ; elle a été abandonnée.";
    } catch (const std::out_of_range&) {
        return "L'action a échoué sur une valeur hors des limites prévues ; elle a été abandonnée.";
    } catch (...) {
    }
    // Reached with a null pointer, an unlisted type, or a runtime_error that is of a derived kind
    // or has an empty text.
    return "L'action a échoué sur une erreur inattendue ; elle a été abandonnée.";
}
