/*
 * Builds the shared look of the election screens. frame sets the dialog's title and returns a new
 * vertical layout owned by the dialog, holding a bold header at one and a half times the normal
 * size and a fixed subtitle; each screen adds its own widgets below these. value makes a bold
 * label for one stored value.
 */
#include "election/look.h"

#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

namespace Election {

QVBoxLayout *frame(QDialog *screen, const char *title, const char *header) {
    screen->setWindowTitle(QString::fromUtf8(title));
    auto *layout = new QVBoxLayout(screen);
    auto *head = new QLabel(QString::fromUtf8(header), screen);
    head->setObjectName("Header");
    QFont f = head->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.5);
    head->setFont(f);
    auto *sub = new QLabel(QStringLiteral("Pelaksana Harian Majelis Jemaat"), screen);
    sub->setObjectName("Subtitle");
    layout->addWidget(head);
    layout->addWidget(sub);
    return layout;
}

QLabel *value(QDialog *screen, const char *name) {
    auto *l = new QLabel(screen);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);  // stored names, never markup
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

}  // namespace Election
