// The application's QML module, linked statically into the desktop tests as into the application.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(OrvoPlugin)
