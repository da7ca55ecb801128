#pragma once

#include <QString>
#include <memory>

// A lookup list of one grid column: the column shows the text of `ListField` for the stored value
// of `BoundColumn`, both read from `RecordSource`.
class CJanusValueList {
public:
    QString ColumnName;
    QString BoundColumn;
    QString ListField;
    QString RecordSource;
};

using CJanusValueListPtr = std::shared_ptr<CJanusValueList>;
