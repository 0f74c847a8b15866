// The list of the program's one-key commands, shown as a fixed text over the whole screen. The
// text is written out here rather than read from the key handlers, which alone decide what a key
// does.
#pragma once

#include <QWidget>

class QPlainTextEdit;

class TFormRaccourcis;

class TFormRaccourcis : public QWidget {
    Q_OBJECT

public:
    explicit TFormRaccourcis(QWidget* parent = nullptr);
    ~TFormRaccourcis() override;

    // Screen-sized, then shown.
    void FormCreate();

    QPlainTextEdit* MemoRaccourcis = nullptr;

    // The text of the window, line by line.
    static QString Texte();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
