/*
 * Fixture for filter-row tests over the TEST_FILTR table. SetUp sets matching to contains, then
 * creates the table with eight rows whose names hold quote, percent, underscore, digit and bracket
 * characters. FilterList adds three typed columns, one with a value list, and binds the manager to
 * the table with the filter row. It then shows the window and runs pending events. Box and Button
 * find the row's widgets by object name and position number.
 */
#pragma once

#include "JanusFixture.h"

#include "filters/CJanusFilterControl.h"
#include "platform/forms/Twips.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

// A list of TEST_FILTR with the filter row: nazwa (text), ilosc (number) and kod (value list
// 1 Zimowe, 2 Letnie, 3 zimowe), over rows whose names hold the characters the filter must keep.
class FilterRowTest : public JanusTest {
protected:
    void SetUp() override {
        JanusTest::SetUp();
        MainModule::DefMatchingType = 1; // contains, as the program sets it at start-up
        Execute(QStringLiteral("CREATE TABLE TEST_FILTR (id LONG PRIMARY KEY, nazwa TEXT(50), ilosc DOUBLE, kod LONG)"));
        const char* rows[][3] = {{"abc", "12.5", "1"},  {"xabcx", "3", "2"}, {"O'Brien", "20", "1"},
                                 {"50%", "7", "2"},     {"500", "8", "1"},   {"a_b", "1", "2"},
                                 {"axb", "2", "1"},     {"a[1]#", "4", "2"}};
        int id = 0;
        // Apostrophes are doubled so O'Brien stays one SQL literal. Ids run from 1 to 8 in array
        // order.
        for (const auto& r : rows)
            Execute(QStringLiteral("INSERT INTO TEST_FILTR (id, nazwa, ilosc, kod) VALUES (%1, '%2', %3, %4)")
                        .arg(++id)
                        .arg(QString::fromUtf8(r[0]).replace(QStringLiteral("'"), QStringLiteral("''")),
                             QString::fromLatin1(r[1]), QString::fromLatin1(r[2])));
    }

    // The list bound with the filter row; with a toolbar the row starts hidden.
    List& FilterList(bool withToolbar = false) {
        List& list = NewList();
        AddColumn(list, "nazwa", 150, gridex::jgexDataText);
        AddColumn(list, "ilosc", 100, gridex::jgexDataNumber);
        gridex::GridEXColumn& kod = AddColumn(list, "kod", 100, gridex::jgexDataNumber);
        kod.SetHasValueList(true);
        kod.ValueList().Add(1, QStringLiteral("Zimowe"));
        kod.ValueList().Add(2, QStringLiteral("Letnie"));
        kod.ValueList().Add(3, QStringLiteral("zimowe"));
        QToolBar* toolbar = withToolbar ? new QToolBar(list.Window.get()) : nullptr;
        // Columns must exist before Init, and the record source is set after it.
        list.Janus->Init(list.Grid, nullptr, QString(), true, false, toolbar);
        list.Janus->SetRecordSource(QStringLiteral("SELECT * FROM TEST_FILTR ORDER BY id"));
        list.Janus->Refresh();
        list.Window->show();
        // Processing events lets the shown window lay out the filter row before tests look up its
        // widgets.
        QCoreApplication::processEvents();
        return list;
    }

    static gridex::GridEXColumn& AddColumn(List& list, const char* key, int width, int type) {
        const QString k = QString::fromLatin1(key);
        gridex::GridEXColumn& c = list.Grid->Columns().Add(k, gridex::jgexText, gridex::jgexEditTextBox, k);
        c.SetDataField(k);
        c.SetWidth(width);
        c.SetDataType(type);
        return c;
    }

    // Widgets are found by name prefix plus number; findChild gives null when none has that name.
    static QLineEdit* Box(List& list, int n) {
        return list.Window->findChild<QLineEdit*>(QStringLiteral("txtjgTestFilter") + QString::number(n));
    }
    static QPushButton* Button(List& list, int n) {
        return list.Window->findChild<QPushButton*>(QStringLiteral("cmdjgTestFilter") + QString::number(n));
    }
    // Converts pixels to the twips that column and box widths are compared in.
    static int Tw(int pixels) { return forms::PixelsToTwips(pixels); }
};
