// Where the books live in the store: the names of lists, fields and
// properties. Every part of the program spells them through this header.
#pragma once

#include <string>
#include <string_view>

namespace schema {

// Chart of accounts.
inline constexpr std::string_view kPlan = "_Plan";
inline constexpr std::string_view kCount1 = "_Count1"; // account number; -2 and -1 are special
inline constexpr std::string_view kCount2 = "_Count2"; // subaccount number, 0 for first order
inline constexpr std::string_view kName = "_Name";
// Analytic subaccounts of an account: list "_P." a.
inline constexpr std::string_view kAnalyticPrefix = "_P.";
inline constexpr std::string_view kCount3 = "_Count3"; // short name (string) or, in "_B." lists,
                                                       // the analytic subaccount id (integer)
inline constexpr std::string_view kOthers = "Другие";  // analytic subaccount at position 0

// Initial balances.
inline constexpr std::string_view kBegin = "_Begin";
inline constexpr std::string_view kCount12 = "_Count12"; // account id
inline constexpr std::string_view kBeginLinesPrefix = "_B.";
inline constexpr std::string_view kDebit = "_Debit";
inline constexpr std::string_view kCredit = "_Credit";

// Operations journals and their operation types, posting types and operations.
inline constexpr std::string_view kJournalList = "_JournalList";
inline constexpr std::string_view kJournal = "_Journal";
inline constexpr std::string_view kOperTypesPrefix = "_O.";
inline constexpr std::string_view kPostingTypesPrefix = "_Cor.";
inline constexpr std::string_view kOperationsPrefix = "_J.";
// Operation type fields.
inline constexpr std::string_view kOper = "_Oper"; // type name; in an operation the type id
inline constexpr std::string_view kDoc = "_Doc";   // document type; in an operation its number
inline constexpr std::string_view kPeriod = "_Period";
// Posting type fields.
inline constexpr std::string_view kCor = "_Cor";
inline constexpr std::string_view kDebit12 = "_Debit12";
inline constexpr std::string_view kDebit3 = "_Debit3";
inline constexpr std::string_view kCredit12 = "_Credit12";
inline constexpr std::string_view kCredit3 = "_Credit3";
inline constexpr std::string_view kFactor = "_Factor";
// Operation fields.
inline constexpr std::string_view kDate = "_Date";
inline constexpr std::string_view kDocType = "_DocType";
inline constexpr std::string_view kComment1 = "_Comment1";
inline constexpr std::string_view kSum = "_Sum";
inline constexpr std::string_view kYear = "_Year";
inline constexpr std::string_view kComment2 = "_Comment2";
inline constexpr std::string_view kAmount = "_Amount"; // quantity (a number), read by pages
inline constexpr std::string_view kQCount = "_QCount";
inline constexpr std::string_view kCountPrefix = "_Count";       // "_Count" n: account id
inline constexpr std::string_view kSubCountPrefix = "_SubCount"; // "_SubCount" n: analytic id

// The income and expense book: list "_DRJ" with "_Date" and the texts of
// columns 3 .. 25 in the fields "_3" .. "_25".
inline constexpr std::string_view kDRJ = "_DRJ";

// Properties.
inline constexpr std::string_view kDate0 = "_Date0"; // date of the initial balances
inline constexpr std::string_view kDate1 = "_Date1"; // default reporting period, first day
inline constexpr std::string_view kDate2 = "_Date2"; // default reporting period, last day
inline constexpr std::string_view kSBDT = "_SBDT";
inline constexpr std::string_view kSBCT = "_SBCT";
inline constexpr std::string_view kODT = "_ODT";
inline constexpr std::string_view kOCT = "_OCT";
inline constexpr std::string_view kSEDT = "_SEDT";
inline constexpr std::string_view kSECT = "_SECT";

// The result store of the turnover engine: the main sheet "_Turn", the
// analytic sheets "_T." key and the account card "_Card".
inline constexpr std::string_view kTurn = "_Turn";
inline constexpr std::string_view kAnalyticSheetPrefix = "_T.";
inline constexpr std::string_view kCard = "_Card";
inline constexpr std::string_view kSBD = "_SBD";
inline constexpr std::string_view kSBC = "_SBC";
inline constexpr std::string_view kOD = "_OD";
inline constexpr std::string_view kOC = "_OC";
inline constexpr std::string_view kSED = "_SED";
inline constexpr std::string_view kSEC = "_SEC";
inline constexpr std::string_view kFlag = "_Flag";
inline constexpr std::string_view kRec = "_Rec"; // card: position of the operation

// Catalogue of pages (the "htmlist" store).
inline constexpr std::string_view kAccList = "_AccList";
inline constexpr std::string_view kAcc = "_Acc";
inline constexpr std::string_view kMenu = "_Menu";
inline constexpr std::string_view kDataList = "_DataList";
inline constexpr std::string_view kData = "_Data";
inline constexpr std::string_view kDocList = "_DocList";

// Document journals: the documents of journal D are the list "_D." D; the
// parameters of a journal and of its documents are properties named
// D "." N and D "." id "." N.
inline constexpr std::string_view kDocumentsPrefix = "_D.";
inline constexpr std::string_view kDocNum = "_DocNum";
inline constexpr std::string_view kComment = "_Comment";
inline constexpr std::string_view kCurrentDoc = "_CurrentDoc";                 // journal key
inline constexpr std::string_view kCurrentDocDocIndex = "_CurrentDocDocIndex"; // document id

// Names of nested lists.
inline std::string AnalyticList(int account) {
    return std::string(kAnalyticPrefix) + std::to_string(account);
}
inline std::string BeginLines(int beginItem) {
    return std::string(kBeginLinesPrefix) + std::to_string(beginItem);
}
inline std::string OperTypes(int journal) {
    return std::string(kOperTypesPrefix) + std::to_string(journal);
}
inline std::string PostingTypes(int journal, int operType) {
    return std::string(kPostingTypesPrefix) + std::to_string(journal) + "." +
           std::to_string(operType);
}
inline std::string Operations(int journal) {
    return std::string(kOperationsPrefix) + std::to_string(journal);
}
inline std::string Documents(std::string_view journal) {
    return std::string(kDocumentsPrefix) + std::string(journal);
}
inline std::string AnalyticSheet(std::string_view key) {
    return std::string(kAnalyticSheetPrefix) + std::string(key);
}
inline std::string CountField(int n) {
    return std::string(kCountPrefix) + std::to_string(n);
}
inline std::string BookColumnField(int column) {
    return "_" + std::to_string(column);
}
inline std::string SubCountField(int n) {
    return std::string(kSubCountPrefix) + std::to_string(n);
}

} // namespace schema
