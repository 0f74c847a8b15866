// A source file as the source checks read it: its comments gone and its string and character
// literals emptied, so that a word in a comment or a message is never taken for code and neither
// can open a block.
#pragma once

#include <string>

inline std::string CodeSansCommentaires(const std::string& s)
{
    std::string r;
    r.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s.compare(i, 2, "//") == 0) {
            while (i < s.size() && s[i] != '\n') ++i;
            r += '\n';
        } else if (s.compare(i, 2, "/*") == 0) {
            const size_t f = s.find("*/", i + 2);
            i = f == std::string::npos ? s.size() : f + 1;
            r += ' ';
        } else if (s[i] == '"' || s[i] == '\'') {
            const char q = s[i];
            r += q;
            for (++i; i < s.size() && s[i] != q; ++i)
                if (s[i] == '\\') ++i;
            r += q;
        } else {
            r += s[i];
        }
    }
    return r;
}
