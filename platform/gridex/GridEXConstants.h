#pragma once

namespace gridex {

// Where the rows come from.
enum DataMode : int { jgexDMBound = 0, jgexUnbound = 99 };

// Column kinds and editors, numbered as the windows set them.
enum ColumnType : int { jgexText = 0, jgexCheckBox = 3 };
enum EditType : int { jgexEditNone = 0, jgexEditTextBox = 1, jgexEditDropDown = 5 };

// What a column holds, for its editor and for the program's own checks.
enum DataType : int { jgexDataText = 0, jgexDataNumber = 1, jgexDataDate = 2, jgexDataBoolean = 3 };

// Totals of a column in group footers.
enum AggregateFunction : int { jgexAggregateNone = 0, jgexCount = 1, jgexSum = 2 };

// Text alignment of cells and headers.
enum Alignment : int { jgexAlignLeft = 0, jgexAlignCenter = 1, jgexAlignRight = 2 };

// Kinds of rows in the row walk.
enum RowType : int { jgexRowTypeRecord = 0, jgexRowTypeGroupHeader = 1, jgexRowTypeGroupFooter = 2 };

// Views.
enum View : int { jgexTable = 0, jgexCard = 1 };

// Format-condition operators.
enum ConditionOperator : int { jgexEqual = 0, jgexNotEqual = 1 };

// Sort orders of groups and sort keys.
enum SortOrder : int { jgexSortAscending = 1, jgexSortDescending = -1 };

// The current row when it is the new-row line.
inline constexpr int NewRowLine = -1;

} // namespace gridex
