// The texts of the boxes the program has shown since the test last cleared them (the messages it
// records in place of showing them), in the order shown.
#pragma once

#include "core/Messages.h"

#include <string>
#include <vector>

inline std::vector<std::string> TextesMessages()
{
    std::vector<std::string> t;
    for (const MessageAffiche& m : MessagesEnregistres()) t.push_back(m.texte);
    return t;
}

// Only the error boxes' texts: the one box a failed action owes, beside the questions it asked.
inline std::vector<std::string> TextesErreurs()
{
    std::vector<std::string> t;
    for (const MessageAffiche& m : MessagesEnregistres())
        if (m.type == TypeMessage::Erreur) t.push_back(m.texte);
    return t;
}
