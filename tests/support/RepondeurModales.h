// Answers every modal window as a user who takes what it proposes: a list of towns with nothing
// chosen gets its first town clicked, then the window's "OK" is clicked; a box without such a
// button is accepted. A file chooser is answered "Annuler" (which file a user picks is not what
// a sweep checks, and none of the user's files is written), and a window that comes back after
// five answers is rejected, so that a box asking again and again cannot hold the sweep. The
// program's message boxes go through AfficherMessage, which tests answer with PreparerReponses.
// A window the test keeps open to read (a technique window shown modally, which a user closes
// himself) is named with Epargner and left alone: closing it on the timer's tick would make what
// the test reads depend on when the tick falls.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <map>
#include <string>
#include <vector>

class TRepondeurModales : public QObject {
public:
    explicit TRepondeurModales(int periodeMs = 20)
    {
        connect(&minuterie_, &QTimer::timeout, this, &TRepondeurModales::Repondre);
        minuterie_.start(periodeMs);
    }

    // The modal windows answered, by class and title, in order.
    std::vector<std::string> Vues;

    void Epargner(QWidget* w) { epargnees_.emplace_back(w); }
    // The modal windows of these classes (and their subclasses) are left alone too, from the moment
    // they show: a technique window that runs modally, or a dialog a command asks, which a sweep
    // works and closes itself.
    std::vector<std::string> ClassesEpargnees;

    void Repondre()
    {
        if (QWidget* p = QApplication::activePopupWidget()) {
            p->close();
            return;
        }
        QWidget* m = QApplication::activeModalWidget();
        if (!m || !m->isVisible()) return;
        for (const QPointer<QWidget>& e : epargnees_)
            if (e == m) return;
        for (const std::string& classe : ClassesEpargnees)
            if (m->inherits(classe.c_str())) return;
        Vues.push_back(std::string(m->metaObject()->className()) + " " + m->windowTitle().toStdString());
        auto* d = qobject_cast<QDialog*>(m);
        if (qobject_cast<QFileDialog*>(m) || ++reponses_[m] > 5) {
            if (d)
                d->reject();
            else
                m->close();
            return;
        }
        if (auto* boite = qobject_cast<QMessageBox*>(m)) {
            QAbstractButton* b = boite->defaultButton();
            for (QAbstractButton* c : boite->buttons())
                if (!b && boite->buttonRole(c) == QMessageBox::AcceptRole) b = c;
            if (b) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        }
        for (QTableWidget* t : m->findChildren<QTableWidget*>())
            if (t->isVisible() && t->rowCount() > 0 && t->columnCount() > 0 && t->selectedItems().isEmpty()) {
                const QRect r = t->visualRect(t->model()->index(0, 0));
                QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, r.center());
            }
        for (QListWidget* l : m->findChildren<QListWidget*>())
            if (l->isVisible() && l->count() > 0 && l->selectedItems().isEmpty()) {
                const QRect r = l->visualItemRect(l->item(0));
                QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
            }
        if (!m->isVisible()) return;
        for (QPushButton* b : m->findChildren<QPushButton*>()) {
            QString t = b->text();
            t.remove(QLatin1Char('&'));
            if (b->isVisible() && b->isEnabled() && t.trimmed().compare(QStringLiteral("OK"), Qt::CaseInsensitive) == 0) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        }
        if (d)
            d->accept();
        else
            m->close();
    }

private:
    QTimer minuterie_;
    std::map<const QWidget*, int> reponses_;
    std::vector<QPointer<QWidget>> epargnees_;
};
