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
