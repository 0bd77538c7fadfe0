#pragma once

#include <QString>

namespace zqv {

/// The case name that some answers carry beside a record's fields ("runtimeType": "list").
/// It is read and written back under its key, and is kept as it was read, but it is no part
/// of the value: it takes no part in equality, the text form or the QML view, and no reader
/// chooses a case by it.
struct CaseTag {
    QString value;

    bool operator==(const CaseTag&) const { return true; }
};

} // namespace zqv
