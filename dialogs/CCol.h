#pragma once

#include <QString>

// A lookup column of the dictionary dialog: the keys of its data column and of the column whose
// caption and width it takes, and the index of its drop-down grid.
struct CCol {
    QString key1;
    QString key2;
    qint16 idx = 0;
};
