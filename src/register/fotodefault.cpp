/*
 * Keeps two default pictures, a general one and one for married couples, in the foto and
 * foto_nikah columns of foto_default. Activation reads the stored row into the two boxes. Upload
 * loads a chosen JPEG into a box, and Simpan writes that box's bytes, inserting when the table has
 * no row and updating when it has one. The two panels share upload and save; they differ only in
 * the box, the column named in their statements and their messages.
 */
#include "register/fotodefault.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/defaultphoto.h"
#include "core/dm.h"
#include "ui/fields.h"
#include "ui/controls.h"
#include "ui/msg.h"

TFFotoDefault *FFotoDefault = nullptr;

const char *const TFFotoDefault::kFilter = "Jpg (*.jpg)";
const char *const TFFotoDefault::kNoPicture = "Maaf...Belum ada foto yang di-upload!";
const char *const TFFotoDefault::kInserted = "Foto berhasil di-input";
const char *const TFFotoDefault::kUpdated = "Foto berhasil di-ubah";
const char *const TFFotoDefault::kInsertedNikah = "Foto Nikah berhasil di-input";
const char *const TFFotoDefault::kUpdatedNikah = "Foto Nikah berhasil di-ubah";

namespace {
using Controls::button;

TPhotoBox *photo(const char *name, QWidget *parent) {
    auto *p = new TPhotoBox(parent);
    p->setObjectName(QString::fromLatin1(name));
    // Both boxes keep at least 180 by 220 pixels, so an empty box still takes room in its panel.
    p->setMinimumSize(180, 220);
    return p;
}
}  // namespace

TFFotoDefault::TFFotoDefault(TDM *dm, QWidget *parent) : TScreen(dm, parent) {
    setObjectName(QStringLiteral("FFotoDefault"));
    setWindowTitle(QStringLiteral("Tools >> Foto Default"));

    Image1 = photo("Image1", this);
    Image2 = photo("Image2", this);
    SpeedButton1 = button("Upload", "SpeedButton1", this);
    SpeedButton2 = button("Simpan", "SpeedButton2", this);
    SpeedButton3 = button("Upload", "SpeedButton3", this);
    SpeedButton4 = button("Simpan", "SpeedButton4", this);
    SpeedButton5 = button("Close", "SpeedButton5", this);

    auto panel = [this](const QString &caption, TPhotoBox *image, QPushButton *upload, QPushButton *save) {
        auto *box = new QVBoxLayout;
        box->addWidget(new QLabel(caption, this));
        box->addWidget(image, 1);
        auto *row = new QHBoxLayout;
        row->addWidget(upload);
        row->addWidget(save);
        box->addLayout(row);
        return box;
    };
    auto *panels = new QHBoxLayout;
    panels->addLayout(panel(QStringLiteral("Masukkan Foto Default :"), Image1, SpeedButton1, SpeedButton2));
    panels->addSpacing(16);
    panels->addLayout(
        panel(QStringLiteral("Masukkan Foto Pasangan Nikah Default :"), Image2, SpeedButton3, SpeedButton4));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SpeedButton5);
    auto *main = new QVBoxLayout(this);
    main->addLayout(panels, 1);
    main->addLayout(buttons);
    resize(560, 380);

    on(SpeedButton1, &QPushButton::clicked, [this] { SpeedButton1Click(); });
    on(SpeedButton2, &QPushButton::clicked, [this] { SpeedButton2Click(); });
    on(SpeedButton3, &QPushButton::clicked, [this] { SpeedButton3Click(); });
    on(SpeedButton4, &QPushButton::clicked, [this] { SpeedButton4Click(); });
    on(SpeedButton5, &QPushButton::clicked, [this] { reject(); });
}

void TFFotoDefault::FormActivate() {
    // When no stored row can be opened, both boxes are cleared, so a picture shown earlier does
    // not stay.
    if (!DefaultPhoto::open(DM->Q1)) {
        Image1->setBytes(QByteArray());
        Image2->setBytes(QByteArray());
        return;
    }
    Image1->setBytes(DM->Q1.field(QStringLiteral("foto")).asBytes());
    Image2->setBytes(DM->Q1.field(QStringLiteral("foto_nikah")).asBytes());
}

void TFFotoDefault::upload(TPhotoBox *box) {
    const QString path = Msg::openFile(QStringLiteral("Upload"), QString::fromLatin1(kFilter));
    // A cancelled dialog gives an empty path and leaves the box as it was.
    if (path.isEmpty()) return;
    box->loadFile(path);  // a file that is not a readable JPEG is refused with its message
}

void TFFotoDefault::save(TPhotoBox *box, const char *insert, const char *update, const char *inserted,
                         const char *updated) {
    // Nothing uploaded and nothing stored: there is no picture to keep.
    if (box->isEmpty()) {
        Msg::error(QString::fromUtf8(kNoPicture));
        return;
    }
    // The box's bytes are taken before Q1 is reused for the write.
    const QByteArray jpeg = box->bytes();
    // This row check decides between insert and update. On an empty table, Simpan in the first
    // panel inserts a row holding only foto and shows "Foto berhasil di-input". A later Simpan in
    // the second panel finds that row, updates foto_nikah and shows "Foto Nikah berhasil di-ubah".
    const bool empty = !DefaultPhoto::open(DM->Q1);
    // Clearing drops the row just read, since the same query now carries the write.
    DM->Q1.clear();
    // The update statements have no condition, so they set the column on every row of
    // foto_default.
    DM->Q1.add(QString::fromLatin1(empty ? insert : update));
    DM->Q1.param(QStringLiteral("fo")).setBlob(jpeg);
    DM->Q1.execute();
    Msg::info(QString::fromUtf8(empty ? inserted : updated));
    // After the write the screen is activated again.
    activate();
}

void TFFotoDefault::SpeedButton1Click() {
    upload(Image1);
}
void TFFotoDefault::SpeedButton2Click() {
    // First panel: the general picture, stored in the foto column.
    save(Image1, "insert into foto_default(foto)values(:fo)", "update foto_default set foto=:fo", kInserted,
         kUpdated);
}
void TFFotoDefault::SpeedButton3Click() {
    upload(Image2);
}
void TFFotoDefault::SpeedButton4Click() {
    // Second panel: the married couple's picture, stored in foto_nikah, with its own messages.
    save(Image2, "insert into foto_default(foto_nikah)values(:fo)", "update foto_default set foto_nikah=:fo",
         kInsertedNikah, kUpdatedNikah);
}
