// The symbolic degrees of seventeen points of the active chart, from "degsymb.txt" (records of
// four lines), in a list; the reading and the lines are the Janduz window's (janduz.h).
#pragma once

#include <QWidget>

class QListWidget;
class QMenuBar;

class TFormSymbol : public QWidget {
public:
    explicit TFormSymbol(QWidget* parent = nullptr);
    ~TFormSymbol() override;

    QMenuBar* Menu = nullptr;
    QListWidget* ListBox1 = nullptr;

    void Imprimer1Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

