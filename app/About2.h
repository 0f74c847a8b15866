// The about box of "A propos" > "Version".
#pragma once

#include <QDialog>

class TAboutBox2 : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox2(QWidget* parent = nullptr);
};
