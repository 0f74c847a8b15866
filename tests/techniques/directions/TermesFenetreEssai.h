// The terms a directions window offers: Ptolemy's as it opens, whatever the program's setting, the
// Egyptian ones once the user clicks them, for as long as the window is open. Opened over either
// setting and closed after either choice, it leaves the setting and the terms table as it found
// them.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>

#include <cstring>
#include <functional>
#include <string>

#include "core/Datatp.h"
#include "core/Varglob.h"

// `ouvrir` opens the window; `ouverte`, when given, checks what else the window sets while it is
// open (called with true) and gives back once it is closed (false).
template <class F>
void VerifierTermesDeLaFenetre(const std::function<F*()>& ouvrir, const std::function<void(bool)>& ouverte = {})
{
    for (bool avant : {false, true})
        for (bool egyptiens : {false, true}) {
            SCOPED_TRACE(std::string(avant ? "Egyptian" : "Ptolemy's") + " terms set, " +
                         (egyptiens ? "the Egyptian ones" : "none") + " clicked");
            TermesEgyptiens = avant;
            RemplirTermesCourants();
            F* f = ouvrir();
            ASSERT_NE(f, nullptr);
            EXPECT_FALSE(TermesEgyptiens);
            if (ouverte) ouverte(true);
            EXPECT_TRUE(f->RadioGroupTypeTermes->button(1)->isChecked());
            if (egyptiens) {
                f->RadioGroupTypeTermes->button(0)->click();
                EXPECT_TRUE(TermesEgyptiens);
            }
            f->close();
            if (ouverte) ouverte(false);
            EXPECT_EQ(TermesEgyptiens, avant);
            const TTerme* attendu = avant ? TermesEgyptiensTable : TermesPtolemeeTable;
            EXPECT_EQ(std::memcmp(TermesCourants, attendu, sizeof TermesCourants), 0);
        }
    TermesEgyptiens = false;
    RemplirTermesCourants();
}
