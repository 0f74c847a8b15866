#include "platform/Application.h"

#include "core/ConstructionFenetre.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* destinataire, QEvent* e)
{
    const TGestionnaireNeuf neuf;
    return QApplication::notify(destinataire, e);
}
