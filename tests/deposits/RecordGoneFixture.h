#pragma once

#include "DepositListFixture.h"

#include "calendar/frmTerminy.h"
#include "deposits/frmKlient.h"
#include "frame/ProgramClock.h"
#include "frame/frmPracownik.h"
#include "platform/gridex/GridEXTableView.h"
#include "platform/navigator/XForm.h"

#include "support/Keyboard.h"
#include "support/Mouse.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <utility>
#include <initializer_list>
#include <vector>

// The deposit list's program with another workstation on its database (DepositList::Elsewhere).
class RecordGone : public DepositList {
protected:
    // A click on a button of a toolbar, as the mouse gives it.
    static void Click(QToolBar& bar, const char* key) {
        for (QAction* button : bar.actions())
            if (button->objectName() == QLatin1String(key)) {
                QWidget* shown = bar.widgetForAction(button);
                ASSERT_TRUE(shown && shown->isVisible() && shown->isEnabled()) << key;
                testsupport::mouse::Down(shown, shown->rect().center());
                testsupport::mouse::Up(shown, shown->rect().center());
                return;
            }
        FAIL() << "no button " << key;
    }

    // The pencil where a bar is given, then text typed at the end of the box.
    static void TypeAtTheEnd(QToolBar* bar, QLineEdit& box) {
        if (bar)
            Click(*bar, "edit");
        testsupport::mouse::Down(&box, QPoint(2, 2));
        testsupport::mouse::Up(&box, QPoint(2, 2));
        testsupport::keyboard::Press(Qt::Key_End);
        testsupport::keyboard::Type(QStringLiteral("X1"));
    }

    // The program started by an employee holding rights 2 and 3, the window of the action opened.
    void OpenWindow(const char* action) {
        SetRight(1, 3, 1);
        StartLoggedOn();
        modActions::DoAction(QString::fromLatin1(action));
    }

    // Opens a record dialog by its key on the window beneath (a key that acts as it goes down has its
    // release reach the dialog) and runs `inside` once the dialog is active. Whatever is still open a
    // moment later is closed, so that the test goes on. True when the dialog had closed by then.
    bool WithDialogOpenedBy(Qt::Key key, bool onPress, const std::function<void(QDialog&)>& inside) {
        bool stillOpen = false;
        ui->DialogHandlers.push_back([&](QDialog& d) {
            QTimer::singleShot(0, &d, [&] {
                if (!QTest::qWaitForWindowActive(&d))
                    ADD_FAILURE() << "the dialog never became active";
                if (onPress)
                    testsupport::keyboard::Up(key);
                inside(d);
                QTimer::singleShot(200, &d, [&] {
                    stillOpen = d.isVisible();
                    if (stillOpen)
                        d.reject();
                });
            });
            return d.exec();
        });
        if (onPress)
            testsupport::keyboard::Down(key);
        else
            testsupport::keyboard::Press(key);
        EXPECT_TRUE(ui->DialogHandlers.empty());
        return !stillOpen;
    }

    // The record windows that move from record to record: the client window and the staff window.
    struct RecordWindow {
        const char* action;
        const char* table;
        const char* key;
        const char* column; // shown in the box
        const char* box;
        const char* added;  // a row nothing else refers to, %1 its name
        navigator::XForm* (*form)();
    };
    static const std::vector<RecordWindow>& RecordWindows() {
        static const std::vector<RecordWindow> windows = {
            {"klienci", "KLIENCI", "klient_id", "nazwa", "txtNazwa",
             "INSERT INTO KLIENCI (numer, nazwa) VALUES ('K/%1', '%1')",
             [] { return modActions::frmKlientRef()->XfrmKlient(); }},
            {"pracownicy", "PRACOWNICY", "pracownik_id", "dane", "txtIdentyfikator",
             "INSERT INTO PRACOWNICY (dane, haslo) VALUES ('%1', '')",
             [] { return modActions::frmPracownikRef()->xfrmPracownik(); }},
        };
        return windows;
    }

    // `body` run in each record window, opened by its action, with its form and its box.
    void ForEachRecordWindow(const std::function<void(const RecordWindow&, navigator::XForm&, QLineEdit&)>& body) {
        for (const RecordWindow& w : RecordWindows()) {
            SCOPED_TRACE(w.action);
            modActions::DoAction(QString::fromLatin1(w.action));
            navigator::XForm* xfrm = w.form();
            ASSERT_TRUE(xfrm && xfrm->IsLoaded());
            auto* box = xfrm->window()->findChild<QLineEdit*>(QString::fromLatin1(w.box));
            ASSERT_TRUE(box);
            body(w, *xfrm, *box);
        }
    }

    // A row of each name added to each record window's table; then the program started by an
    // employee holding rights 1 to 3, its main window active.
    void StartWithRecords(std::initializer_list<const char*> names) {
        for (const RecordWindow& w : RecordWindows())
            for (const char* name : names)
                Sql(QString::fromLatin1(w.added).arg(QString::fromUtf8(name)));
        for (int right : {1, 2, 3})
            SetRight(1, right, 1);
        Start();
        LogOn(1, QString());
        Activate(window.get());
    }

    // `count` appointments today, at 8:00, 10:00 and on, the i-th for the contract contractOf(i) when
    // that is above 0. The first one's id comes back.
    int AddAppointments(int count, const std::function<int(int)>& contractOf = {}) {
        for (int i = 0; i < count; ++i) {
            const int contract = contractOf ? contractOf(i) : 0;
            Sql(QStringLiteral("INSERT INTO TERMINY (data, godzina, stanowisko_id, dlugosc, uwagi, obsluzony, "
                               "merwast_o_id) VALUES (#%1#, #%2:00#, 1, 30, 'wizyta %2', '0', %3)")
                    .arg(ProgramClock::Today().toString(QStringLiteral("yyyy-MM-dd")))
                    .arg(8 + 2 * i)
                    .arg(contract > 0 ? QString::number(contract) : QStringLiteral("Null")));
        }
        return Scalar(QStringLiteral("SELECT MAX(termin_id) FROM TERMINY")).toInt() - count + 1;
    }

    // The calendar opened by its action and active.
    frmTerminy* OpenCalendar() {
        OpenWindow("terminy");
        frmTerminy* calendar = modActions::frmTerminyRef().Get();
        if (calendar)
            Activate(calendar);
        return calendar;
    }

    // The calendar opened on `count` new appointments (as AddAppointments makes them); `each` runs for
    // the i-th with its id, the appointment current and the keyboard in the calendar's list.
    void OnEachAppointment(int count, const std::function<int(int)>& contractOf,
                           const std::function<void(frmTerminy&, int, int)>& each) {
        int appointment = AddAppointments(count, contractOf) - 1;
        frmTerminy* calendar = OpenCalendar();
        ASSERT_TRUE(calendar);
        for (int i = 0; i < count; ++i) {
            ++appointment;
            ASSERT_GT(RowOf(*calendar, appointment), 0);
            calendar->jgLista->Table().setFocus();
            each(*calendar, i, appointment);
        }
    }

    // The calendar's row of the appointment, made current; 0 when the calendar does not show it.
    static int RowOf(frmTerminy& calendar, int appointment) {
        gridex::GridEX& days = *calendar.jgLista;
        for (int row = 1; row <= days.RowCount(); ++row) {
            days.SetRow(row);
            if (calendar.Janus->Value(QStringLiteral("termin_id")).toInt() == appointment)
                return row;
        }
        return 0;
    }

    void Activate(QWidget* window) {
        window->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window->window()));
    }
};
