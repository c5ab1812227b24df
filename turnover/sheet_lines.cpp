#include "turnover/sheet_lines.h"

#include "turnover/books_reader.h"

#include <stdexcept>

namespace {

// Splits a balance onto the debit side (zero included) or the credit side.
void SplitBalance(Currency balance, Currency& debit, Currency& credit) {
    if (balance.raw >= 0) {
        debit = balance;
        credit = Currency{};
    } else {
        if (balance.raw == INT64_MIN)
            throw std::overflow_error("balance out of the range of currency");
        debit = Currency{};
        credit = -balance;
    }
}

// debit - credit + turnoverDebit - turnoverCredit, without wrapping around.
Currency Balance(Currency debit, Currency credit, Currency turnoverDebit, Currency turnoverCredit) {
    Currency b = debit;
    AddChecked(b, turnoverDebit);
    if (credit.raw == INT64_MIN || turnoverCredit.raw == INT64_MIN)
        throw std::overflow_error("balance out of the range of currency");
    AddChecked(b, -credit);
    AddChecked(b, -turnoverCredit);
    return b;
}

} // namespace

void CSheetLine::AddTurnover(int pass, TurnColumn c, Currency amount) {
    if (pass == 1) {
        AddChecked(c == TurnColumn::OD ? gapDebit : gapCredit, amount);
        return;
    }
    Currency& to = v[static_cast<int>(c)];
    AddChecked(to, amount);
    written |= 1u << static_cast<int>(c);
    flag = true;
}

void NetOpeningBalances(std::vector<CSheetLine>& lines) {
    for (CSheetLine& line : lines) {
        Currency& sbd = line.v[static_cast<int>(TurnColumn::SBD)];
        Currency& sbc = line.v[static_cast<int>(TurnColumn::SBC)];
        SplitBalance(Balance(sbd, sbc, line.gapDebit, line.gapCredit), sbd, sbc);
        line.gapDebit = line.gapCredit = Currency{};
        line.written |=
            1u << static_cast<int>(TurnColumn::SBD) | 1u << static_cast<int>(TurnColumn::SBC) |
            1u << static_cast<int>(TurnColumn::OD) | 1u << static_cast<int>(TurnColumn::OC);
    }
}

void CloseBalances(std::vector<CSheetLine>& lines) {
    for (CSheetLine& line : lines) {
        const Currency* v = line.v;
        SplitBalance(Balance(v[0], v[1], v[2], v[3]), line.v[static_cast<int>(TurnColumn::SED)],
                     line.v[static_cast<int>(TurnColumn::SEC)]);
        line.written |=
            1u << static_cast<int>(TurnColumn::SED) | 1u << static_cast<int>(TurnColumn::SEC);
    }
}

std::vector<int> WriteSheet(CVariantTree& results, std::string_view list, std::string_view keyField,
                            const std::vector<CSheetLine>& lines) {
    std::vector<int> kept;
    for (size_t p = 0; p < lines.size(); ++p) {
        const CSheetLine& line = lines[p];
        const bool noOpening = line.v[0].raw == 0 && line.v[1].raw == 0;
        if (noOpening && !line.flag)
            continue;
        const int id = static_cast<int>(p);
        results.SetItemId(list, static_cast<int>(kept.size()), id);
        results.SetFieldById(CVariant(line.key), list, id, keyField);
        for (int c = 0; c < kColumns; ++c)
            if (line.written & (1u << c))
                results.SetFieldById(CVariant(line.v[c]), list, id, kColumnField[c]);
        if (line.flag)
            results.SetFieldById(CVariant(1), list, id, schema::kFlag);
        kept.push_back(id);
    }
    results.SetCount(list, static_cast<int>(kept.size()));
    return kept;
}

void ClearList(CVariantTree& tree, std::string_view list) {
    for (int p = tree.GetCount(list) - 1; p >= 0; --p)
        tree.RemoveItem(list, p);
}
