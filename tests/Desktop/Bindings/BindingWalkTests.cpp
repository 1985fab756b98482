// The binding walk: every member the views bind, on its owner's registered type, with its type, whether a
// view may write it and how it announces its changes; and the rules of a few members read on live objects.

#include "Desktop/Bindings/BindingTables.h"
#include "Desktop/Bindings/CatalogBindingTables.h"
#include "Desktop/Bindings/MergeDialogBindingTables.h"
#include "Desktop/Bindings/PickerBindingTables.h"
#include "Desktop/Bindings/SettingsBindingTables.h"
#include "Desktop/Bindings/StateBindingTables.h"
#include "Desktop/Bindings/UnwalkedMembers.h"
#include "Desktop/Bindings/ValueTypeBindingTables.h"
#include "Support/TestRepository.h"
#include "ViewModels/Blocks/Confirmation.h"
#include "ViewModels/Blocks/Form.h"
#include "ViewModels/Shell/ShellRig.h"

#include <QMetaObject>
#include <QMetaProperty>
#include <QMetaType>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QSignalSpy>
#include <QtQml/qqml.h>

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace Orvo::Tests {

namespace Bindings {

// Found by the tests' names through the owner's namespace.
void PrintTo(const Owner& owner, std::ostream* out)
{
    *out << owner.area << " " << owner.type;
}

} // namespace Bindings

namespace {

using namespace Qt::StringLiterals;
using namespace Bindings;

// Registers, once, every type the module and the owners declare.
void registerTypes()
{
    static const bool registered = [] {
        // Importing the module registers every type it declares: the view models and what views read of the
        // application.
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQml\nimport Orvo\nQtObject {}", QUrl(u"qrc:/binding-walk/Registry.qml"_s));
        std::unique_ptr<QObject> made(component.create());
        // The records are value types: their meta-types are the ones their holders' members use.
        for (const auto* owners :
            { &shellOwners(), &blockOwners(), &workingTreeOwners(), &mergeDialogOwners(), &catalogOwners(),
                &publishOwners(), &syncOwners(), &conflictOwners(), &historyActionOwners(), &pickerOwners(),
                &accountOwners(), &applicationStateOwners(), &historyOwners(), &stashPreviewAndRowOwners() })
            for (const Owner& owner : *owners)
                for (int index = 0; index < owner.meta->propertyCount(); ++index)
                    owner.meta->property(index).metaType().id();
        for (const Owner& owner : valueTypeOwners())
            for (int index = 0; index < owner.meta->propertyCount(); ++index)
                owner.meta->property(index).metaType().id();
        return made != nullptr;
    }();
    EXPECT_TRUE(registered) << "the module Orvo did not load";
}

// The meta-type of a type name; invalid while the type does not exist.
QMetaType metaTypeOf(const char* name)
{
    registerTypes();
    return QMetaType::fromName(QMetaObject::normalizedType(name));
}

// What is wrong with one member on its owner's meta-object; empty when nothing is.
std::string checkMember(const QMetaObject& owner, const Member& member)
{
    const int index = owner.indexOfProperty(member.name);
    const bool typeExists = metaTypeOf(member.type).isValid();
    if (index < 0) {
        if (member.presence == Presence::Later || !typeExists)
            return {};
        return "is missing";
    }
    if (!typeExists)
        return std::string("is there although its type ") + member.type + " is not";
    const QMetaProperty property = owner.property(index);
    std::string wrong;
    const QByteArray type = property.metaType().name();
    if (type != QMetaObject::normalizedType(member.type))
        wrong += " is a " + type.toStdString() + ", not a " + member.type + ";";
    if (!property.isReadable())
        wrong += " cannot be read;";
    switch (member.access) {
    case Access::ReadWrite:
        if (!property.isWritable())
            wrong += " cannot be written;";
        if (!property.hasNotifySignal())
            wrong += " announces no change;";
        break;
    case Access::Changing:
        if (property.isWritable())
            wrong += " can be written;";
        if (!property.hasNotifySignal())
            wrong += " announces no change;";
        break;
    case Access::Fixed:
    case Access::Command:
        if (property.isWritable())
            wrong += " can be written;";
        if (!property.isConstant())
            wrong += " is not constant;";
        break;
    case Access::Record:
        if (property.hasNotifySignal())
            wrong += " announces changes a record does not make;";
        break;
    }
    return wrong;
}

class BindingWalk : public ::testing::TestWithParam<Owner> { };

TEST_P(BindingWalk, EveryMemberIsOnTheRegisteredType)
{
    registerTypes();
    const Owner& owner = GetParam();
    EXPECT_EQ(QByteArray(owner.meta->className()), QByteArray(owner.type));
    if (owner.qmlName != nullptr) {
        EXPECT_GE(qmlTypeId("Orvo", 1, 0, owner.qmlName), 0) << owner.qmlName << " is not a type of the module";
    }
    for (const Member& member : owner.members) {
        const std::string wrong = checkMember(*owner.meta, member);
        EXPECT_TRUE(wrong.empty()) << owner.type << "::" << member.name << wrong;
    }
}

INSTANTIATE_TEST_SUITE_P(Shell, BindingWalk, ::testing::ValuesIn(shellOwners()));
INSTANTIATE_TEST_SUITE_P(Blocks, BindingWalk, ::testing::ValuesIn(blockOwners()));
INSTANTIATE_TEST_SUITE_P(WorkingTree, BindingWalk, ::testing::ValuesIn(workingTreeOwners()));
INSTANTIATE_TEST_SUITE_P(MergeDialog, BindingWalk, ::testing::ValuesIn(mergeDialogOwners()));
INSTANTIATE_TEST_SUITE_P(Catalog, BindingWalk, ::testing::ValuesIn(catalogOwners()));
INSTANTIATE_TEST_SUITE_P(Publish, BindingWalk, ::testing::ValuesIn(publishOwners()));
INSTANTIATE_TEST_SUITE_P(Sync, BindingWalk, ::testing::ValuesIn(syncOwners()));
INSTANTIATE_TEST_SUITE_P(Conflicts, BindingWalk, ::testing::ValuesIn(conflictOwners()));
INSTANTIATE_TEST_SUITE_P(HistoryActions, BindingWalk, ::testing::ValuesIn(historyActionOwners()));
INSTANTIATE_TEST_SUITE_P(Pickers, BindingWalk, ::testing::ValuesIn(pickerOwners()));
INSTANTIATE_TEST_SUITE_P(Accounts, BindingWalk, ::testing::ValuesIn(accountOwners()));
INSTANTIATE_TEST_SUITE_P(Settings, BindingWalk, ::testing::ValuesIn(settingsOwners()));
INSTANTIATE_TEST_SUITE_P(ApplicationState, BindingWalk, ::testing::ValuesIn(applicationStateOwners()));
INSTANTIATE_TEST_SUITE_P(History, BindingWalk, ::testing::ValuesIn(historyOwners()));
INSTANTIATE_TEST_SUITE_P(StashPreviewAndRows, BindingWalk, ::testing::ValuesIn(stashPreviewAndRowOwners()));
INSTANTIATE_TEST_SUITE_P(ValueTypes, BindingWalk, ::testing::ValuesIn(valueTypeOwners()));

// Every table, the value types' last.
std::vector<const std::vector<Owner>*> allTables()
{
    return { &shellOwners(), &blockOwners(), &workingTreeOwners(), &mergeDialogOwners(), &catalogOwners(),
        &publishOwners(), &syncOwners(), &conflictOwners(), &historyActionOwners(), &pickerOwners(), &accountOwners(),
        &settingsOwners(), &applicationStateOwners(), &historyOwners(), &stashPreviewAndRowOwners(),
        &valueTypeOwners() };
}

// An owner's type with what the tables walk of it (the entries of one type in several tables together) and what
// they leave out.
struct Walked {
    const QMetaObject* meta = nullptr;
    std::set<std::string> members;
    std::set<std::string> unwalked;
};

std::map<std::string, Walked> walkedTypes()
{
    std::map<std::string, Walked> types;
    for (const std::vector<Owner>* owners : allTables()) {
        for (const Owner& owner : *owners) {
            Walked& walked = types[owner.type];
            walked.meta = owner.meta;
            for (const Member& member : owner.members)
                walked.members.insert(member.name);
        }
    }
    for (const Unwalked& left : unwalkedMembers())
        for (const char* name : left.names)
            types[left.type].unwalked.insert(name);
    return types;
}

// The walk's reach follows the owners' types: every property a type declares is walked by a table or named as left
// out, so neither a new property nor a lost row goes unseen.
TEST(BindingTables, HoldEveryPropertyTheirOwnersDeclare)
{
    for (const auto& [type, walked] : walkedTypes()) {
        ASSERT_NE(walked.meta, nullptr) << type << " is left out but walked by no table";
        for (int index = walked.meta->propertyOffset(); index < walked.meta->propertyCount(); ++index) {
            const std::string name = walked.meta->property(index).name();
            EXPECT_TRUE(walked.members.count(name) + walked.unwalked.count(name) == 1)
                << type << "::" << name
                << (walked.members.count(name) > 0 ? " is walked and left out" : " is neither walked nor left out");
        }
        for (const std::string& name : walked.unwalked)
            EXPECT_GE(walked.meta->indexOfProperty(name.c_str()), walked.meta->propertyOffset())
                << type << "::" << name << " is left out but not a property the type declares";
    }
}

TEST(BindingTables, ListEachMemberOfAnOwnerOnce)
{
    for (const std::vector<Owner>* owners : allTables()) {
        for (const Owner& owner : *owners) {
            std::set<std::string> seen;
            for (const Member& member : owner.members)
                EXPECT_TRUE(seen.insert(member.name).second) << owner.type << "::" << member.name << " is listed twice";
        }
    }
}

// A property a view types by a row's value-type name holds that row's C++ type: the name is the module's, and it
// stands for the record the view model hands out.
TEST(ValueTypeBindings, EachRowsNameTypesAPropertyOfTheModule)
{
    registerTypes();
    QQmlEngine engine;
    for (const ValueTypeName& name : valueTypeNames()) {
        QQmlComponent component(&engine);
        component.setData("import QtQml\nimport Orvo\nQtObject { property " + QByteArray(name.qmlName) + " row }",
            QUrl(u"qrc:/binding-walk/ValueType.qml"_s));
        std::unique_ptr<QObject> made(component.create());
        ASSERT_NE(made, nullptr) << name.qmlName << ": " << component.errorString().toStdString();
        const QMetaObject& meta = *made->metaObject();
        EXPECT_EQ(QByteArray(meta.property(meta.indexOfProperty("row")).metaType().name()), QByteArray(name.type))
            << name.qmlName;
    }
}

// Before any repository is opened the workspace is there all the same: every member reads, the header is the
// empty one.
TEST(ShellBindings, EveryMemberReadsBeforeARepositoryIsOpen)
{
    HeadlessShell shell;
    const QMetaObject& meta = *shell.shell->metaObject();
    for (int index = meta.propertyOffset(); index < meta.propertyCount(); ++index)
        EXPECT_TRUE(meta.property(index).read(shell.shell.get()).isValid()) << meta.property(index).name();
    const auto header = QQmlProperty::read(shell.shell.get(), u"header"_s).value<Domain::RepositoryHeader>();
    EXPECT_EQ(header.repositoryName, u"No repository open"_s);
    EXPECT_EQ(header.branchText, u"—"_s);
    EXPECT_TRUE(header.superproject.isEmpty());
    EXPECT_NE(QQmlProperty::read(shell.shell.get(), u"repository"_s).value<Application::Repository*>(), nullptr);
    EXPECT_TRUE(QQmlProperty::read(shell.shell.get(), u"showsWorkspace"_s).toBool());
}

// Opening another repository: the same members read the new repository's objects, announced by their signals.
TEST(ShellBindings, TheMembersFollowTheShownRepository)
{
    TestRepository alpha = TestRepository::inFolderNamed(u"alpha"_s);
    alpha.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    HeadlessShell shell;
    QSignalSpy header(shell.shell.get(), SIGNAL(headerChanged()));
    shell.open(alpha.root());
    ASSERT_TRUE(runUntil([&shell] { return shell.repository().hasRepository(); }));
    auto* after = QQmlProperty::read(shell.shell.get(), u"repository"_s).value<Application::Repository*>();
    EXPECT_EQ(after, &shell.repository());
    EXPECT_NE(after, nullptr);
    EXPECT_GE(header.count(), 1);
    EXPECT_EQ(QQmlProperty::read(shell.shell.get(), u"header"_s).value<Domain::RepositoryHeader>().repositoryName,
        u"alpha"_s);
    const auto page = QQmlProperty::read(shell.shell.get(), u"fileStatusPage"_s).value<ViewModels::FileStatusPage>();
    EXPECT_EQ(page.repository, &shell.repository());
}

TEST(ShellBindings, WritingTheSectionItAlreadyHasAnnouncesNothing)
{
    HeadlessShell shell;
    QSignalSpy changes(&shell.navigator, &ViewModels::Navigator::sectionChanged);
    QQmlProperty section(&shell.navigator, u"section"_s);
    ASSERT_TRUE(section.write(QVariant::fromValue(shell.navigator.section())));
    EXPECT_EQ(changes.count(), 0);
    ASSERT_TRUE(section.write(QVariant::fromValue(Domain::WorkspaceSection::Repositories)));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_FALSE(QQmlProperty::read(shell.shell.get(), u"showsWorkspace"_s).toBool());
}

// The reset dialog's three radio buttons write its modes: true chooses one, false changes nothing, and without an
// open question the texts read empty.
TEST(ResetBindings, TheThreeModesAreWrittenBothWays)
{
    TestRepository folder;
    folder.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    HeadlessShell shell;
    shell.open(folder.root());
    ViewModels::ResetViewModel* reset = shell.current.dialogs.reset;
    ASSERT_NE(reset, nullptr);
    EXPECT_TRUE(QQmlProperty::read(reset, u"isMixed"_s).toBool());
    EXPECT_FALSE(QQmlProperty::read(reset, u"isHard"_s).toBool());
    for (const QString& empty : { u"title"_s, u"refusal"_s, u"pushedWarning"_s, u"loss"_s })
        EXPECT_EQ(QQmlProperty::read(reset, empty).toString(), QString()) << empty.toStdString();
    EXPECT_FALSE(QQmlProperty::read(reset, u"hasRefusal"_s).toBool());

    QSignalSpy modes(reset, &ViewModels::ResetViewModel::modeChanged);
    ASSERT_TRUE(QQmlProperty(reset, u"isHard"_s).write(true));
    EXPECT_EQ(reset->mode(), Domain::ResetMode::Hard);
    EXPECT_EQ(
        QQmlProperty::read(reset, u"loss"_s).toString(), u"No uncommitted change is lost. Untracked files stay."_s);
    ASSERT_TRUE(QQmlProperty(reset, u"isHard"_s).write(false));
    EXPECT_TRUE(reset->isHard());
    ASSERT_TRUE(QQmlProperty(reset, u"isSoft"_s).write(true));
    ASSERT_TRUE(QQmlProperty(reset, u"isSoft"_s).write(true));
    EXPECT_EQ(modes.count(), 2);
    EXPECT_TRUE(QQmlProperty::read(reset, u"isSoft"_s).toBool());
    EXPECT_EQ(QQmlProperty::read(reset, u"loss"_s).toString(), QString());
}

// The records the settings views bind whole are value types of the module: a QML property of each type holds one,
// and its members read through it, the account's user name through its row.
TEST(AccountBindings, TheRowsTheSettingsViewsBindAreValueTypesOfTheModule)
{
    registerTypes();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQml\nimport Orvo\nQtObject {\n"
                      "    property accountRow row\n"
                      "    property accountInfo account\n"
                      "    property detailFact fact\n"
                      "    readonly property string rowText: row.display + \" | \" + row.account.userName\n"
                      "    readonly property bool confirms: row.confirmsRemoval\n"
                      "    readonly property string userName: account.userName\n"
                      "    readonly property string factText: fact.label + \" = \" + fact.value\n"
                      "}",
        QUrl(u"qrc:/binding-walk/SettingsRows.qml"_s));
    std::unique_ptr<QObject> rows(component.create());
    ASSERT_NE(rows, nullptr) << component.errorString().toStdString();
    const Domain::AccountInfo account { .userName = u"octo"_s,
        .transportOrigin = QUrl(u"https://gitlab.example.org:8443/group/"_s) };
    ASSERT_TRUE(rows->setProperty(
        "row", QVariant::fromValue(Domain::AccountRow { .account = account, .confirmsRemoval = true })));
    ASSERT_TRUE(rows->setProperty("account", QVariant::fromValue(account)));
    ASSERT_TRUE(rows->setProperty(
        "fact", QVariant::fromValue(Domain::DetailFact { .label = u"Version"_s, .value = u"2.47.3"_s })));
    EXPECT_EQ(rows->property("rowText").toString(), u"octo · https://gitlab.example.org:8443 | octo"_s);
    EXPECT_TRUE(rows->property("confirms").toBool());
    EXPECT_EQ(rows->property("userName").toString(), u"octo"_s);
    EXPECT_EQ(rows->property("factText").toString(), u"Version = 2.47.3"_s);
}

class Draft final : public ViewModels::Form {
public:
    Draft()
        : Form(nullptr)
    {
    }
};

// A draft is read and written through the form's members; the notice's "has" member follows at once.
TEST(BlockBindings, AFormsMembersServeEveryDraft)
{
    Draft draft;
    QSignalSpy hasNotice(&draft, &ViewModels::Form::hasNoticeChanged);
    EXPECT_FALSE(QQmlProperty::read(&draft, u"hasNotice"_s).toBool());
    ASSERT_TRUE(QQmlProperty(&draft, u"notice"_s).write(u"x"_s));
    EXPECT_TRUE(QQmlProperty::read(&draft, u"hasNotice"_s).toBool());
    EXPECT_EQ(hasNotice.count(), 1);
    ASSERT_TRUE(QQmlProperty(&draft, u"notice"_s).write(QString()));
    EXPECT_FALSE(QQmlProperty::read(&draft, u"hasNotice"_s).toBool());
}

TEST(BlockBindings, AClosedConfirmationIsNotOpenAndAsksNothing)
{
    int asked = 0;
    ViewModels::Confirmation<QString> question { [](QString) -> QCoro::Task<std::optional<QString>> {
                                                    co_return std::nullopt;
                                                },
        [&asked](const QString& subject) {
            ++asked;
            return u"Remove "_s + subject + u"?"_s;
        },
        [] { return true; } };
    EXPECT_FALSE(QQmlProperty::read(&question, u"isOpen"_s).toBool());
    EXPECT_EQ(QQmlProperty::read(&question, u"text"_s).toString(), QString());
    EXPECT_FALSE(QQmlProperty::read(&question, u"subject"_s).isValid());
    EXPECT_EQ(asked, 0);
    question.request(u"alpha"_s);
    EXPECT_EQ(QQmlProperty::read(&question, u"subject"_s).toString(), u"alpha"_s);
    EXPECT_EQ(QQmlProperty::read(&question, u"text"_s).toString(), u"Remove alpha?"_s);
    // What views only read refuses a write.
    EXPECT_FALSE(QQmlProperty(&question, u"isOpen"_s).write(false));
    EXPECT_TRUE(question.isOpen());
}

} // namespace
} // namespace Orvo::Tests
