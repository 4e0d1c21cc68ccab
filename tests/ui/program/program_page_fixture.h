#pragma once
// A shown "Programm" page in its start state, with helpers that act as a user
// does: choose tabs, fill boxes, click "&OK", select lines.
#include "list_contents.h"
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <initializer_list>

#include "program/editor_tabs.h"
#include "test_printing.h"
#include "ui/program/program_page.h"

namespace movrant {

class ProgramPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        page.resize(430, 420);
        page.ApplyShowDefaults();
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    }

    QListWidget& List() const { return *page.listBox1(); }

    QStringList Lines() const { return test::ListLines(List()); }

    QList<int> SelectedRows() const { return test::SelectedRows(List()); }

    void SetLines(const QStringList& lines, int current) {
        List().clear();
        List().addItems(lines);
        List().setCurrentRow(current, QItemSelectionModel::ClearAndSelect);
    }

    // Selects `rows` and puts the focus on `current` without touching the selection.
    void Select(std::initializer_list<int> rows, int current) {
        List().clearSelection();
        for (int row : rows) List().item(row)->setSelected(true);
        List().selectionModel()->setCurrentIndex(List().model()->index(current, 0), QItemSelectionModel::NoUpdate);
    }

    void ChooseTab(editor::EditorTab tab) { page.pageControl2()->setCurrentIndex(static_cast<int>(tab)); }

    void ChooseCondition(editor::EditorTab block, editor::ConditionTab condition) {
        ChooseTab(block);
        QTabWidget* conditions = block == editor::EditorTab::Wiederhole ? page.pageControl3() : page.pageControl4();
        conditions->setCurrentIndex(static_cast<int>(condition));
    }

    QComboBox* Box(const char* name) const {
        auto* box = page.findChild<QComboBox*>(QLatin1String(name));
        EXPECT_NE(box, nullptr) << name;
        return box;
    }

    void Type(const char* boxName, const QString& text) {
        QComboBox* box = Box(boxName);
        box->lineEdit()->clear();
        // QTest types ASCII only; other characters arrive as a paste would.
        bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128; });
        if (ascii) QTest::keyClicks(box->lineEdit(), text);
        else box->lineEdit()->insert(text);
    }

    // Clicks the "&OK" button of the page the user sees.
    void ClickOk() {
        QWidget* shown = page.pageControl2()->currentWidget();
        if (auto* inner = shown->findChild<QTabWidget*>()) shown = inner->currentWidget();
        auto* ok = shown->findChild<QPushButton*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(ok, nullptr) << "no button on " << shown->objectName().toStdString();
        ASSERT_EQ(ok->text(), "&OK");
        QTest::mouseClick(ok, Qt::LeftButton);
    }

    void DoubleClickRow(int row) {
        // As from a mouse: press and release, then the second press as a double click.
        const QPoint at = List().visualItemRect(List().item(row)).center();
        QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(List().viewport(), Qt::LeftButton, {}, at);
    }

    ProgramPage page;
};

}  // namespace movrant
