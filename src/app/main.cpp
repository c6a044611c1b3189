#include <QApplication>

#include "core/dm.h"

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TIRONA"));
    TDM dm;
    return 0;
}
