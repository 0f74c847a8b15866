// The help pages F1 opens, pressed in each of `fenetres` in turn as the key reaches it: the names
// of the pages' files, in the order opened. The opener swallows them (no browser starts) and is
// taken off after.
#pragma once

#include "platform/Aide.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QUrl>
#include <QWidget>

#include <initializer_list>
#include <string>
#include <vector>

inline std::vector<std::string> PagesAideF1(std::initializer_list<QWidget*> fenetres)
{
    std::vector<std::string> pages;
    InstallerOuvreurAide([&pages](const QUrl& url) {
        pages.push_back(url.fileName().toStdString());
        return true;
    });
    for (QWidget* w : fenetres) {
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &f1);
    }
    InstallerOuvreurAide(nullptr);
    return pages;
}
