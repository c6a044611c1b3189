/*
 * MsgRecorder installs itself as the message service when built, and removes itself when
 * destroyed. Each call appends an entry of kind and text. Confirmations, inputs and file choosers
 * take their answers from queues, front first.
 */
#include "ui/recorder.h"

MsgRecorder::MsgRecorder() { Msg::setService(this); }
MsgRecorder::~MsgRecorder() {
    // It only uninstalls while it is still the service, so a recorder made later stays installed.
    if (&Msg::service() == this) Msg::setService(nullptr);
}

QStringList MsgRecorder::texts() const {
    QStringList out;
    for (const Entry &e : entries_) out << e.text;
    return out;
}

QStringList MsgRecorder::all() const {
    QStringList out;
    for (const Entry &e : entries_) out << e.str();
    return out;
}

void MsgRecorder::clear() {
    entries_.clear();
    confirms_.clear();
    inputs_.clear();
    files_.clear();
}

void MsgRecorder::show(Msg::Kind kind, const QString &text) { entries_.append({kind, text}); }

bool MsgRecorder::confirm(const QString &text) {
    entries_.append({Msg::Kind::Confirm, text});
    // Scripted answers are used front first; when the queue is empty, defaultConfirm answers.
    return confirms_.isEmpty() ? defaultConfirm : confirms_.takeFirst();
}

bool MsgRecorder::input(const QString &caption, const QString &prompt, QString &value) {
    // The prompt is recorded, not the caption.
    entries_.append({Msg::Kind::Input, prompt});
    if (inputs_.isEmpty()) return false;
    value = inputs_.takeFirst();
    return true;
}

QString MsgRecorder::openFile(const QString &caption, const QString &filter) {
    entries_.append({Msg::Kind::OpenFile, caption});
    // openFile and saveFile draw from the same queue of paths.
    return files_.isEmpty() ? QString() : files_.takeFirst();
}

QString MsgRecorder::saveFile(const QString &caption, const QString &filter, const QString &suggested) {
    entries_.append({Msg::Kind::SaveFile, caption});
    return files_.isEmpty() ? QString() : files_.takeFirst();
}
