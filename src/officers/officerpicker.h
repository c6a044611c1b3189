#pragma once
#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <functional>

#include "ui/listpicker.h"

class TQuery;
class Field;

// The four officer pickers ("#Cari NIM" council, "#Cari NIP" pastor, "#Cari
// NIV" vicar, "#Cari NIMPraktek" practice student): one class, four shapes,
// on the list picker of ui/listpicker.h. The user types part of a name, the
// list narrows with every keystroke, and "Pilih" (or a double click) copies
// the chosen officer into the fields of the screen and button that asked.
//
// What a request lists and fills is data: a context, registered under a key
// naming the caller's screen and button ("FIbadahMinggu.SpeedButton4"). Every
// caller of the church's screens is registered already (officercontexts.cpp);
// a context names its receiving fields by slot (the caller's caption, such as
// "No.Induk" or "Nama Pelayan Firman"), and the caller hands its controls for
// those slots when it opens the picker:
//
//   FCariNIP->open("FIbadahMinggu.SpeedButton4",
//                  {{"No.Induk", Edit5}, {"Nama Pelayan Firman", Edit6}, {"Nama Gereja", Edit7}});
//
// Every slot of the context must be given, and no other (a mismatch throws,
// so a caller's first test finds it). A new caller registers its own context
// once, at construction, in the same form:
//
//   TOfficerContext c{"FNew.SpeedButton1"};
//   c.fills = {{"No.Induk", OfficerSlots::number()}, {"Nama", OfficerSlots::name()}};
//   FCariNIP->registerContext(c);
//
// The picker closes after a choice, except the practice-student picker, which
// stays open until "Close". The open request is forgotten whenever the
// picker closes.
enum class OfficerKind { Council, Pastor, Vicar, Student };

// What the council picker lists for a request: the board editor, the council
// groups and the worship screens read different columns.
enum class CouncilList { Board, Groups, Worship };

// A slot's value, made from the chosen row.
using SlotValue = std::function<Field(const TQuery &row, TDM &dm)>;

struct TOfficerContext {
    QString key;
    QList<QPair<QString, SlotValue>> fills;
    CouncilList councilList = CouncilList::Worship;
    QString prompt;              // empty: the picker's own prompt
    bool refuseEmpty = false;    // "Pilih" on an empty list: "Maaf...Tidak ada data yang dicari"
    bool pinHandOver = false;    // the chosen council member validates with the PIN check first
};

// The slot values the contexts use.
namespace OfficerSlots {
SlotValue column(const QString &name);   // the column as it stands
SlotValue columnAt(int index);           // by position (two columns share a name)
SlotValue number();                      // the officer's number (first column)
SlotValue name();                        // the officer's name
SlotValue bracketed();                   // "[" + number + "]" + name
SlotValue churchName();                  // the congregation's own church name
SlotValue ageYears(const QString &birthColumn);  // whole calendar years as of today
SlotValue empty();
}  // namespace OfficerSlots

class TFCariOfficer : public TListPicker {
    Q_OBJECT
  public:
    TFCariOfficer(TDM *dm, OfficerKind kind, QWidget *parent = nullptr);

    OfficerKind kind() const { return kind_; }

    void registerContext(const TOfficerContext &context);
    bool hasContext(const QString &key) const override { return contexts_.contains(key); }
    QStringList contextKeys() const;
    const TOfficerContext &contextFor(const QString &key) const;

    using Fields = QList<QPair<QString, QWidget *>>;
    struct Hooks {
        std::function<void()> beforeFill;  // e.g. a caller that resets itself first
        std::function<void()> afterFill;   // e.g. the focus to the caller's next field
    };
    // Opens the picker for `key` with the caller's controls per slot; true
    // when a choice was delivered.
    bool open(const QString &key, const Fields &fields, const Hooks &hooks = {});
    // The same for a caller that serves several pickers from one button: it
    // offers a control for every slot any of them fills, and the request
    // takes those its context names (a slot not offered still throws).
    bool openOffering(const QString &key, const Fields &offered, const Hooks &hooks = {});

    // The PIN check the council picker runs for a validation hand-over:
    // (nimp, name shown) -> accepted.
    std::function<bool(const QString &, const QString &)> pinCheck;

    // The open request's key, "" while the picker is closed.
    const QString &request() const { return current_; }

  protected:
    void runList() override;
    void choose() override;

  private:
    TQuery &rows() const;

    OfficerKind kind_;
    QString prompt_;
    QHash<QString, TOfficerContext> contexts_;
    QHash<QString, QPointer<QWidget>> fields_;
    Hooks hooks_;
};

// The caller contexts of the church's screens for one picker (the table in
// officercontexts.cpp); each picker registers its own at construction.
QList<TOfficerContext> officerContexts(OfficerKind kind);

// The program's four officer pickers (set by the officers' wiring).
extern TFCariOfficer *FCariNIMP, *FCariNIP, *FCariNIV, *FCariNIMPraktek;
