#pragma once
// The register's screens as the program creates them, and the rows the
// register tests arrange.
#include <QBuffer>
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "register/carinij.h"
#include "register/cariwargajemaat.h"
#include "register/detailjemaat.h"
#include "register/penambahanjemaat.h"
#include "register/wargajemaat.h"
#include "report/document.h"
#include "support/fixture.h"
#include "ui/fields.h"

struct RegisterScreens {
    // On the fixture's workstation, or on another one's data module.
    explicit RegisterScreens(TDM *workstation = &Fixture::dm()) : dm(workstation) {}
    TDM *dm;
    TFCariNIJ FCariNIJ{dm};
    TFPenambahanJemaat FPenambahanJemaat{dm};
    TFDetailJemaat FDetailJemaat{dm, &FPenambahanJemaat};
    TFCariWargaJemaat FCariWargaJemaat{dm, &FCariNIJ};
    TFWargaJemaat FWargaJemaat{dm, &FDetailJemaat, &FCariWargaJemaat};
};

// A modal screen's scripted action (checks may fail inside it); the screen's
// own result (accept/reject) is what its caller gets.
inline void onModal(const QString &name, std::function<void(TScreen *)> action) {
    Fixture::onModal(name, [action](TScreen *screen) {
        screen->setResult(0);
        action(screen);
        return screen->result();
    });
}

inline QByteArray jpeg(Qt::GlobalColor colour) {
    QImage img(16, 20, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPEG");
    return b;
}

inline QByteArray defaultPhoto() {
    return jpeg(Qt::gray);
}
inline void addDefaultPhoto() {
    Fixture::exec("insert into foto_default(foto)values(:fo)", {{"fo", defaultPhoto()}});
}

inline void addHousehold(const QString &nik, const QString &name, int sector = 1,
                         const QString &title = "BPK") {
    Fixture::exec(
        "insert into header_kk(nik,nama_kk,bpk_ibu_sdr,alamat,tgl_input_daftar,sekpel,foto,username)"
        "values(:ni,:nk,:bi,:al,:tg,:se,:fo,'seed')",
        {{"ni", nik},
         {"nk", name},
         {"bi", title},
         {"al", "JL. " + name},
         {"tg", QDate(2020, 1, 2)},
         {"se", sector},
         {"fo", jpeg(Qt::blue)}});
}

// A member row with the columns the register reads; the rest NULL.
inline void addMember(const QString &nik, const QString &nij, const QString &name,
                      const QString &status = "Hidup", const QString &stsKel = "Anak", int sector = 1,
                      const QString &baptis = "SUDAH", const QString &sidi = "SUDAH") {
    Fixture::exec(
        "insert into detail_kk(nik,nij,nama_dpn,nama_blkg,nama_gabung,tgl_lahir,sts_kel,sex,sekpel,"
        "baptis,sidi,nikah,sts_hidup,tgl_meninggal,foto)"
        "values(:nik,:nij,:nd,:nb,:ng,:tl,:sk,'Pria',:se,:ba,:si,'BELUM',:sh,:tm,:fo)",
        {{"nik", nik},
         {"nij", nij},
         {"nd", name.section(' ', 0, 0)},
         {"nb", name.section(' ', 1)},
         {"ng", name},
         {"tl", QDate(1990, 4, 1)},
         {"sk", stsKel},
         {"se", sector},
         {"ba", baptis},
         {"si", sidi},
         {"sh", status},
         {"tm", QDate(1899, 12, 30)},
         {"fo", jpeg(Qt::green)}});
}

inline void choose(QComboBox *c, const QString &text) {
    const int i = c->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    c->setCurrentIndex(i);
}

// The colour in the middle of the household's or member's photo on a printed
// form as a reader of the PDF sees it: the document written as PDF, page 1
// rendered by pdftoppm, the pixel read at the centre of the rightmost picture
// (the church's logo stands at the left). Invalid when anything fails.
inline QColor printedPhotoColour(const Report::Document &doc) {
    if (doc.pageCount() == 0) return QColor();
    const Report::Item *photo = nullptr;
    for (const Report::Item &it : doc.pages()[0].items())
        if (it.kind == Report::Item::Picture && (!photo || it.x > photo->x)) photo = &it;
    QTemporaryDir dir;
    const int dpi = 72;
    if (!photo || !doc.savePdf(dir.filePath("form.pdf")) ||
        QProcess::execute("pdftoppm", {"-r", QString::number(dpi), "-png", "-singlefile", dir.filePath("form.pdf"),
                                       dir.filePath("form")}) != 0)
        return QColor();
    const QImage page(dir.filePath("form.png"));
    return page.pixelColor((photo->rect().center() * dpi / 25.4).toPoint());
}

// The colour in the middle of a JPEG photo (white for none, as printed).
inline QColor centreOf(const QByteArray &jpegBytes) {
    const QImage img = QImage::fromData(jpegBytes);
    return img.isNull() ? QColor(Qt::white) : img.pixelColor(img.width() / 2, img.height() / 2);
}

inline bool nearColour(const QColor &a, const QColor &b) {
    return a.isValid() && b.isValid() && qAbs(a.red() - b.red()) < 16 && qAbs(a.green() - b.green()) < 16 &&
           qAbs(a.blue() - b.blue()) < 16;
}
