#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The stored queries that the program itself defines. Texts are stored exactly as they stand,
// blanks included: the engine keeps them verbatim and the grids add their own conditions.
namespace StoredQueries {

QString V_MERWASTY();
QString V_MERWASTY_LISTA();
QString V_MERWASTY_SUMY_ILOSCI();
QString V_TYPY_PRZEDMIOTOW();
QString V_KLIENCI();
QString V_TERMINY();
QString V_PRAWA_WSZYSTKIE();
QString V_PRAWA_ISTNIEJACE();
QString SLOW_MERWASTY();
QString SLOW_KLIENCI();
QString SLOW_PRACOWNICY();
QString SLOW_STANOWISKA();
QString SLOW_TYPOWE_UWAGI();
QString SLOW_SAMOCHODY_MODELE();
QString RAP_001();
QString RAP_002();

// Texts of the intermediate versions, which later steps replace: without the columns that
// only a later step adds.
QString RAP_001_Step120();
QString V_MERWASTY_LISTA_Step125();

// Every query above with its newest text, in the order given here.
QList<QPair<QString, QString>> All();

} // namespace StoredQueries
