// Every request the officer pickers serve: which screen and button asks,
// which list the council picker shows for it, and which of the caller's
// fields (named by their captions) receive what. A caller hands its controls
// for these slot names when it opens the picker (see officerpicker.h).
#include "core/query.h"
#include "officers/officerpicker.h"

namespace {

using namespace OfficerSlots;

TOfficerContext ctx(const char *key, QList<QPair<QString, SlotValue>> fills) {
    TOfficerContext c;
    c.key = QString::fromUtf8(key);
    c.fills = std::move(fills);
    return c;
}

// Number and name into two fields with the given captions.
TOfficerContext pair(const char *key, const char *numberCaption, const char *nameCaption) {
    return ctx(key, {{numberCaption, number()}, {nameCaption, name()}});
}

// The council members who validate a Sunday or church-holiday record.
TOfficerContext validation(const char *key, const char *caption) {
    TOfficerContext c = ctx(key, {{caption, column("nimp")}});
    c.pinHandOver = true;
    return c;
}

QList<TOfficerContext> council() {
    TOfficerContext board = ctx("FPhmj.SpeedButton1", {{"Nomor Induk Majelis Periode (NIMP)", column("nimp")},
                                                       {"Nama Majelis", column("nama_gabung")},
                                                       {"Jabatan", column("pnt_dkn")},
                                                       {"Periode", column("periode")},
                                                       {"Status", column("sts_aktif")},
                                                       {"Photo", column("foto")}});
    board.councilList = CouncilList::Board;
    board.refuseEmpty = true;
    // The list carries two photos, the council row's first.
    TOfficerContext groups = ctx("FGroupMajelis.SpeedButton1", {{"Nomor Induk Majelis (NIM)", column("nimp")},
                                                                {"Jabatan", column("pnt_dkn")},
                                                                {"Nama Majelis", column("nama_gabung")},
                                                                {"Sektor Pelayanan", column("sekpel")},
                                                                {"Umur", ageYears("tgl_lahir")},
                                                                {"Sex", column("sex")},
                                                                {"Photo", columnAt(3)}});
    groups.councilList = CouncilList::Groups;
    return {
        board,
        groups,
        pair("FIbadahMinggu.SpeedButton4", "No.Induk", "Nama Pelayan Firman"),
        pair("FIbadahMinggu.SpeedButton3", "NIMP", "Nama"),
        validation("FIbadahMinggu.SpeedButton1", "Validasi P1"),
        validation("FIbadahMinggu.SpeedButton2", "Validasi P5"),
        pair("FIbadahSektor.SpeedButton5", "NIP/NIV/NIM/NIMP", "Nama"),
        ctx("FIbadahSektor.SpeedButton2", {{"Liturgos", bracketed()}}),
        ctx("FIbadahSektor.SpeedButton3", {{"PKT", bracketed()}}),
        pair("FIbadahPelkat.SpeedButton2", "No.Induk", "Nama"),
        pair("FIbadahSyukur.SpeedButton5", "No.Induk", "Nama"),
        ctx("FIbadahSyukur.SpeedButton2", {{"Liturgos", number()}}),
        ctx("FIbadahSyukur.SpeedButton3", {{"PKT", number()}}),
        pair("FIbadahHariRayaGerejawi.SpeedButton4", "No.Induk", "Nama Pelayan Firman"),
        pair("FIbadahHariRayaGerejawi.SpeedButton3", "NIMP", "Nama"),
        validation("FIbadahHariRayaGerejawi.SpeedButton1", "Validasi P1"),
        validation("FIbadahHariRayaGerejawi.SpeedButton2", "Validasi P5"),
    };
}

// The requests that the pastor, vicar and practice-student pickers share.
QList<TOfficerContext> preachers(OfficerKind kind) {
    TOfficerContext sunday = pair("FIbadahMinggu.SpeedButton4", "No.Induk", "Nama Pelayan Firman");
    // A pastor of the congregation preaches in its own church.
    if (kind == OfficerKind::Pastor) sunday.fills.append({"Nama Gereja", churchName()});
    TOfficerContext sector = pair("FIbadahSektor.SpeedButton5", "NIP/NIV/NIM/NIMP", "Nama");
    if (kind == OfficerKind::Student) sector.prompt = "[Ketik Nama Mahasiswa Disini]";
    QList<TOfficerContext> out = {
        sunday,
        sector,
        pair("FIbadahPelkat.SpeedButton2", "No.Induk", "Nama"),
        ctx("FPeminjamanBarang.SpeedButton1", {{"No.Induk", number()}, {"Nama", name()}, {"SekPel", empty()}}),
        pair("FIbadahSyukur.SpeedButton1", "No.Induk", "Nama"),
        pair("FIbadahSyukur.SpeedButton5", "No.Induk", "Nama"),
        pair("FIbadahHariRayaGerejawi.SpeedButton4", "No.Induk", "Nama Pelayan Firman"),
    };
    // Only a pastor hosts a sector service among the officers.
    if (kind == OfficerKind::Pastor) out << pair("FIbadahSektor.SpeedButton1", "NIP/NIJ", "Nama");
    return out;
}

}  // namespace

QList<TOfficerContext> officerContexts(OfficerKind kind) {
    return kind == OfficerKind::Council ? council() : preachers(kind);
}
