#pragma once

namespace dao {

// Recordset types.
enum RecordsetType : int { dbOpenTable = 1, dbOpenDynaset = 2, dbOpenSnapshot = 4, dbOpenForwardOnly = 8 };

// Recordset and Execute options, as DAO numbers them (the program passes 64 for read-only snapshots).
enum RecordsetOption : int {
    dbDenyWrite = 1,
    dbDenyRead = 2,
    dbReadOnly = 4,
    dbAppendOnly = 8,
    dbInconsistent = 16,
    dbConsistent = 32,
    dbSQLPassThrough = 64,
    dbFailOnError = 128,
    dbForwardOnly = 256,
    dbSeeChanges = 512,
};

// Lock-edit argument of OpenRecordset.
enum LockType : int { dbPessimistic = 2, dbOptimistic = 3 };

// Field data types, as DAO numbers them.
enum DataType : int {
    dbBoolean = 1,
    dbByte = 2,
    dbInteger = 3,
    dbLong = 4,
    dbCurrency = 5,
    dbSingle = 6,
    dbDouble = 7,
    dbDate = 8,
    dbBinary = 9,
    dbText = 10,
    dbLongBinary = 11,
    dbMemo = 12,
    dbGUID = 15,
    dbBigInt = 16,
    dbDecimal = 20,
};

// Field attributes.
enum FieldAttribute : int { dbFixedField = 1, dbVariableField = 2, dbAutoIncrField = 16, dbUpdatableField = 32 };

// Table definition attributes: the system-object mask (bit 31 and the bit of value 2).
enum TableDefAttribute : int { dbSystemObject = int(0x80000002u), dbHiddenObject = 1 };

// Edit mode of a recordset.
enum EditMode : int { dbEditNone = 0, dbEditInProgress = 1, dbEditAdd = 2 };

// Relation attributes.
enum RelationAttribute : int {
    dbRelationUnique = 1,
    dbRelationDontEnforce = 2,
    dbRelationUpdateCascade = 256,
    dbRelationDeleteCascade = 4096,
};

} // namespace dao
