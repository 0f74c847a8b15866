#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow fenetre;
    fenetre.setWindowTitle("Vespra");
    fenetre.resize(1024, 700);
    fenetre.show();
    return app.exec();
}
