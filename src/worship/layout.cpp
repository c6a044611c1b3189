#include "worship/layout.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/controls.h"
#include "ui/screen.h"

namespace WorshipLayout {

QLineEdit *edit(QWidget *parent, const char *name, bool readOnly) {
    auto *e = Controls::named(new QLineEdit(parent), name);
    e->setReadOnly(readOnly);
    return e;
}

QList<QPushButton *> frame(TScreen *screen, QLayout *columns, QLabel *status, std::function<void()> save,
                           std::function<void()> search, std::function<void()> reset) {
    auto *buttons = new QHBoxLayout;
    const auto b = Controls::commands(screen,
                                      {{"BitBtn1", "Simpan", "Simpan", std::move(save)},
                                       {"BitBtn2", "Cari", "Cari", std::move(search)},
                                       {"BitBtn3", "Reset Form", "Reset Form", std::move(reset)},
                                       {"BitBtn4", "Close", "Close", [screen] { screen->reject(); }}},
                                      buttons);
    buttons->addStretch();
    auto *main = new QVBoxLayout(screen);
    main->addLayout(columns);
    main->addLayout(buttons);
    main->addWidget(status);
    return b;
}

}  // namespace WorshipLayout
