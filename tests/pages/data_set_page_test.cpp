// The data set "Реквизиты организации": its fields show the firm's details
// kept in the books, an edit goes back into the books when the program
// leaves the page, and a code of the wrong length is pointed out at once.
#include "page_fixture.h"

namespace {

class DataSetPage : public DeliveredPageTest {};

TEST_F(DataSetPage, TheFirmsDetailsAreShownEditedAndKeptInTheBooks) {
    CVariantTree books;
    SetFirm(books);
    books.SetProperty(CVariant::Null(), "Организация.Должность руководителя");
    Show("Реквизиты организации.2.htm", books, "fName.value != ''");
    EXPECT_EQ(Eval("fName.value"), QString::fromUtf8("ООО \"Василёк\""));
    EXPECT_EQ(Eval("fAccount.value"), "40702810900000012345");
    EXPECT_EQ(Eval("fHeadPost.value"), QString::fromUtf8("Генеральный директор"))
        << "a new firm's head is its director";

    Fill("fName", "  ИП Соколов Сергей Иванович ");
    Fill("fInn", "7701-234-567-89");
    EXPECT_EQ(Eval("fInn.value"), "770123456789") << "a code keeps its digits";
    EXPECT_TRUE(prompt.messages.empty());
    Fill("fBik", "04452500");
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, "БИК: 8 цифр вместо 9");
    Fill("fBik", "044525002");
    EXPECT_EQ(prompt.messages.size(), 1u);

    TakeBack(books);
    EXPECT_EQ(VarToString(books.GetProperty("Организация.Наименование")),
              "ИП Соколов Сергей Иванович");
    EXPECT_EQ(VarToString(books.GetProperty("Организация.ИНН")), "770123456789");
    EXPECT_EQ(VarToString(books.GetProperty("Организация.БИК")), "044525002");
    EXPECT_EQ(VarToString(books.GetProperty("Организация.Должность руководителя")),
              "Генеральный директор");
    EXPECT_EQ(VarToString(books.GetProperty("Организация.Кассир")), "Сидорова С. С.");
}

} // namespace
