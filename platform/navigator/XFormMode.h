#pragma once

namespace navigator {

// Modes of a record form. 2 is our own: the entry of search or filter values.
enum XFormMode : int { xfBrowse = 0, xfNew = 1, xfSearch = 2, xfEdit = 3, xfShort = 5 };

// True while a record is being added or edited (or search values entered): the window's data is pending.
inline bool IsPendingMode(int mode) { return mode == xfNew || mode == xfEdit || mode == xfSearch; }

} // namespace navigator
