/*
 * Builds the two about panels from one shared dialog. TFAboutPanel lays out a centred,
 * word-wrapped label of plain text above a right-aligned Close button, and each subclass only
 * passes its object name, caption and text.
 */
#include "admin/about.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/controls.h"

// Both start as null, and nothing in this file sets them.
TFWhatisTirona *FWhatisTirona = nullptr;
TFDeveloper *FDeveloper = nullptr;

using Controls::button;
using Controls::named;

TFAboutPanel::TFAboutPanel(TDM *dm, const char *name, const QString &caption, const QString &text,
                           QWidget *parent)
    : TScreen(dm, parent) {
    // The object name comes from the caller as Latin-1, so each subclass keeps its own name,
    // "FWhatisTirona" or "FDeveloper".
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    Label1 = named(new QLabel(text, this), "Label1");
    // Plain text keeps the fixed texts from being read as rich text, and the newlines in them
    // still break the lines.
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setMargin(16);
    Button1 = button("Close", "Button1", this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    auto *main = new QVBoxLayout(this);
    main->addWidget(Label1, 1);
    main->addLayout(buttons);
    resize(460, 320);
    // Close rejects the dialog, so a panel never ends as accepted.
    on(Button1, &QPushButton::clicked, [this] { reject(); });
}

TFWhatisTirona::TFWhatisTirona(TDM *dm, QWidget *parent)
    : TFAboutPanel(dm, "FWhatisTirona", QStringLiteral("What is TIRONAS ?"),
                   QStringLiteral("TIRONA\n\n"
                                  "Sistem Informasi Manajemen Gereja untuk pelayanan jemaat: "
                                  "register keluarga dan warga jemaat, pelayan jemaat, ibadah dan "
                                  "persembahan, pendaftaran sakramen, atestasi, iuran, peminjaman "
                                  "barang dan pemilihan PHMJ.\n\n"
                                  "Dibuat untuk kantor gereja jemaat dan bakal jemaatnya, "
                                  "lahir dari kebutuhan sehari-hari pelayanan di kantor gereja.\n\n"
                                  "Tuhan memberkati pelayanan kita."),
                   parent) {}

TFDeveloper::TFDeveloper(TDM *dm, QWidget *parent)
    : TFAboutPanel(dm, "FDeveloper", QStringLiteral("Developer Team"),
                   QStringLiteral("TIRONA\nSistem Informasi Gereja\n\n"
                                  "Survey & Dokumentasi\nTim Kantor Gereja\n\n"
                                  "Penasihat\nMajelis Jemaat\n\n"
                                  "Kordinator\nTim TIRONA\n\n"
                                  "Ananlys & Programmer\nTim Pengembang TIRONA"),
                   parent) {}
