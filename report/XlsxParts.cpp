// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "report/XlsxParts.h"

namespace {

// Builds, as strings, the small XML parts of the workbook package and the XML that encloses each
// sheet's rows. XlsxPackageParts gathers the parts that describe the workbook as a whole;
// XlsxSheetHead and XlsxSheetTail go around rows that the caller writes itself. Sheet names, part
// names and relationship ids are all derived from a sheet's index, counted from 0, and must agree
// between the parts. Row counts and widths have to be final before these functions are called,
// since both are stated ahead of the rows.
constexpr const char* Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr const char* MainNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Serves both as the namespace of the "r" prefix and as the start of relationship types, which add
// "/worksheet" or "/styles"; hence no slash at its end.
constexpr const char* RelationshipNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* PackageRelationships = "http://schemas.openxmlformats.org/package/2006/relationships";

// The range of a sheet's cells: "$A$1:$I$12" with `absolute`, else "A1:I12".
std::string Range(const TXlsxSheet& sheet, bool absolute) {
    const std::string dollar = absolute ? "$" : "";
    // With nine columns this is 'A' + 8, "I". A single letter is enough for up to 26 columns.
    const char last = static_cast<char>('A' + XlsxColumns - 1);
    return dollar + "A" + dollar + "1:" + dollar + last + dollar + std::to_string(sheet.Rows);
}

// Parts are typed by extension unless an override names them. Each sheet needs its own override,
// or it would count as plain application/xml. Part names here start with a slash, which
// XlsxSheetPartName leaves out.
std::string ContentTypes(std::size_t sheets) {
    std::string xml = Declaration;
    xml += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
           "<Default Extension=\"rels\" "
           "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
           "<Override PartName=\"/docProps/app.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.extended-properties+xml\"/>"
           "<Override PartName=\"/docProps/core.xml\" "
           "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
           "<Override PartName=\"/xl/styles.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
           "<Override PartName=\"/xl/workbook.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>";
    for (std::size_t i = 0; i < sheets; ++i)
        xml +=
            "<Override PartName=\"/" + XlsxSheetPartName(i) +
            "\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
    xml += "</Types>";
    return xml;
}

// Where a reader starts: the targets are relative to the package's root, and the first leads to
// the workbook. The ids are local to this part, so they may repeat those of WorkbookRelationships.
std::string RootRelationships() {
    std::string xml = Declaration;
    xml += std::string("<Relationships xmlns=\"") + PackageRelationships +
           "\">"
           "<Relationship Id=\"rId1\" Type=\"" +
           RelationshipNamespace +
           "/officeDocument\" Target=\"xl/workbook.xml\"/>"
           "<Relationship Id=\"rId2\" Type=\"" +
           PackageRelationships +
           "/metadata/core-properties\" Target=\"docProps/core.xml\"/>"
           "<Relationship Id=\"rId3\" Type=\"" +
           RelationshipNamespace + "/extended-properties\" Target=\"docProps/app.xml\"/></Relationships>";
    return xml;
}

// The number of sheets is stated twice, as the count beside "Worksheets" and as the size of the
// vector of titles; the latter must match the entries the loop adds.
std::string AppProperties(std::size_t sheets) {
    std::string xml = Declaration;
    xml +=
        "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\" "
        "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">"
        "<Application>TUNEFOLIO</Application><DocSecurity>0</DocSecurity><ScaleCrop>false</ScaleCrop>"
        "<HeadingPairs><vt:vector size=\"2\" baseType=\"variant\"><vt:variant><vt:lpstr>Worksheets</vt:lpstr>"
        "</vt:variant><vt:variant><vt:i4>" +
        std::to_string(sheets) +
        "</vt:i4></vt:variant></vt:vector></HeadingPairs>"
        "<TitlesOfParts><vt:vector size=\"" +
        std::to_string(sheets) + "\" baseType=\"lpstr\">";
    for (std::size_t i = 0; i < sheets; ++i)
        xml += "<vt:lpstr>" + XlsxSheetName(i) + "</vt:lpstr>";
    xml += "</vt:vector></TitlesOfParts><LinksUpToDate>false</LinksUpToDate><SharedDoc>false</SharedDoc>"
           "<HyperlinksChanged>false</HyperlinksChanged></Properties>";
    return xml;
}

std::string CoreProperties(std::int64_t created) {
    const std::string time = W3cDateTime(created);
    std::string xml = Declaration;
    xml += "<cp:coreProperties "
           "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
           "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
           "xmlns:dcmitype=\"http://purl.org/dc/dcmitype/\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
           "<dcterms:created xsi:type=\"dcterms:W3CDTF\">" +
           time + "</dcterms:created><dcterms:modified xsi:type=\"dcterms:W3CDTF\">" + time +
           "</dcterms:modified></cp:coreProperties>";
    return xml;
}

// The r:id of each sheet must be the one WorkbookRelationships gives to that sheet's part.
std::string Workbook(const std::vector<TXlsxSheet>& sheets) {
    std::string xml = Declaration;
    xml += std::string("<workbook xmlns=\"") + MainNamespace + "\" xmlns:r=\"" + RelationshipNamespace +
           "\"><workbookPr/><bookViews><workbookView xWindow=\"240\" yWindow=\"15\" windowWidth=\"16095\" "
           "windowHeight=\"9660\"/></bookViews><sheets>";
    // Ids count from 1, but localSheetId below counts from 0: the third sheet is "Tracks 3" with
    // sheetId 3, rId3 and localSheetId 2.
    for (std::size_t i = 0; i < sheets.size(); ++i)
        xml += "<sheet name=\"" + XlsxSheetName(i) + "\" sheetId=\"" + std::to_string(i + 1) +
               "\" r:id=\"rId" + std::to_string(i + 1) + "\"/>";
    xml += "</sheets><definedNames>";
    // Each sheet's filter, as Excel names it; a name with a blank is quoted.
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const std::string name = XlsxSheetName(i);
        const std::string reference = name.find(' ') == std::string::npos ? name : "'" + name + "'";
        // The range is the one XlsxSheetTail gives its autoFilter, here in absolute form, such as
        // 'Tracks 2'!$A$1:$I$12; change both together.
        xml += "<definedName name=\"_xlnm._FilterDatabase\" localSheetId=\"" + std::to_string(i) +
               "\" hidden=\"1\">" + reference + "!" + Range(sheets[i], true) + "</definedName>";
    }
    xml += "</definedNames></workbook>";
    return xml;
}

// Targets are relative to the folder "xl", so the sheets' paths are spelled out here without it;
// they must name the same parts as XlsxSheetPartName.
std::string WorkbookRelationships(std::size_t sheets) {
    std::string xml = Declaration;
    xml += std::string("<Relationships xmlns=\"") + PackageRelationships + "\">";
    for (std::size_t i = 0; i < sheets; ++i)
        xml += "<Relationship Id=\"rId" + std::to_string(i + 1) + "\" Type=\"" + RelationshipNamespace +
               "/worksheet\" Target=\"worksheets/sheet" + std::to_string(i + 1) + ".xml\"/>";
    // The styles take the id after the last sheet's, rId3 for two sheets, so that the sheets' ids
    // stay index + 1.
    xml += "<Relationship Id=\"rId" + std::to_string(sheets + 1) + "\" Type=\"" + RelationshipNamespace +
           "/styles\" Target=\"styles.xml\"/></Relationships>";
    return xml;
}

// One font and one cell format, which cells use when they name no style. StoredWidth reckons with
// this font, so another font or size needs other pixel figures there. The count attributes must
// match the elements listed.
std::string Styles() {
    std::string xml = Declaration;
    xml += std::string("<styleSheet xmlns=\"") + MainNamespace +
           "\"><fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/><family "
           "val=\"2\"/></font></fonts>"
           "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
           "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
           "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
           "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
           "borderId=\"0\"/></cellStyleXfs>"
           "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" "
           "xfId=\"0\"/></cellXfs>"
           "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
           "<dxfs count=\"0\"/><tableStyles count=\"0\" defaultTableStyle=\"TableStyleMedium9\" "
           "defaultPivotStyle=\"PivotStyleLight16\"/></styleSheet>";
    return xml;
}

// A column's width as Excel stores it for a width of `digits` digits of
// Calibri 11 (7 pixels each, and 5 of padding), in 256ths: "13.7109375".
std::string StoredWidth(std::size_t digits) {
    // Whole-number arithmetic, rounded down. For 9 digits: 68 pixels * 256 / 7 gives 2486 units,
    // which is 9 and 182/256, written "9.7109375".
    const std::size_t units = (digits * 7 + 5) * 256 / 7;
    std::string text = std::to_string(units / 256);
    if (const std::size_t fraction = units % 256; fraction != 0) {
        std::string decimals = std::to_string(fraction * 390625); // 10^8 / 256
        // The fraction is at most 255, giving 99609375, so there are never more than eight
        // decimals and the subtraction cannot wrap. The zeros in front keep the decimals in their
        // places.
        decimals.insert(0, 8 - decimals.size(), '0');
        // The fraction is not zero here, so a digit other than '0' is found and only the zeros
        // after it go.
        decimals.erase(decimals.find_last_not_of('0') + 1);
        text += "." + decimals;
    }
    return text;
}

} // namespace

std::string XlsxSheetName(std::size_t index) {
    return index == 0 ? std::string("Tracks") : "Tracks " + std::to_string(index + 1);
}

// The name in the ZIP package, without a leading slash: index 0 gives "xl/worksheets/sheet1.xml".
std::string XlsxSheetPartName(std::size_t index) {
    return "xl/worksheets/sheet" + std::to_string(index + 1) + ".xml";
}

// Pairs of part name and XML, in the order the export adds them to the package, ahead of the
// sheets. The sheets' own parts are not among them, as their rows are too many to hold in memory.
std::vector<std::pair<std::string, std::string>> XlsxPackageParts(const std::vector<TXlsxSheet>& sheets,
                                                                  std::int64_t created) {
    return {
        {"[Content_Types].xml", ContentTypes(sheets.size())},
        {"_rels/.rels", RootRelationships()},
        {"docProps/app.xml", AppProperties(sheets.size())},
        {"docProps/core.xml", CoreProperties(created)},
        {"xl/workbook.xml", Workbook(sheets)},
        {"xl/_rels/workbook.xml.rels", WorkbookRelationships(sheets.size())},
        {"xl/styles.xml", Styles()},
    };
}

// Leaves sheetData and worksheet open: the rows must follow, then XlsxSheetTail. Only the first
// sheet is marked as selected. The pane freezes one row, so scrolling starts at A2 and the header
// stays in view.
std::string XlsxSheetHead(const TXlsxSheet& sheet, std::size_t index) {
    std::string xml = Declaration;
    xml += std::string("<worksheet xmlns=\"") + MainNamespace + "\" xmlns:r=\"" + RelationshipNamespace +
           "\"><dimension ref=\"" + Range(sheet, false) + "\"/><sheetViews><sheetView " +
           (index == 0 ? "tabSelected=\"1\" " : "") +
           "workbookViewId=\"0\"><pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" "
           "state=\"frozen\"/><selection pane=\"bottomLeft\"/></sheetView></sheetViews>"
           "<sheetFormatPr defaultRowHeight=\"15\"/><cols>";
    // Columns are numbered from 1, and equal min and max make each element cover a single column.
    for (std::size_t column = 0; column < XlsxColumns; ++column) {
        const std::string number = std::to_string(column + 1);
        xml += "<col min=\"" + number + "\" max=\"" + number + "\" width=\"" +
               StoredWidth(sheet.Widths[column]) + "\" customWidth=\"1\"/>";
    }
    xml += "</cols><sheetData>";
    return xml;
}

// Must be given the same row count as the head, so that the filter and the stated dimension cover
// the same cells.
std::string XlsxSheetTail(const TXlsxSheet& sheet) {
    return "</sheetData><autoFilter ref=\"" + Range(sheet, false) +
           "\"/><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
           "footer=\"0.3\"/></worksheet>";
}

// Expects seconds since 1970 in UTC, not negative, as / and % round toward zero. 951782400 is day
// 11016 and gives "2000-02-29T00:00:00Z".
std::string W3cDateTime(std::int64_t seconds) {
    // The civil date of a day count (Howard Hinnant's days_from_civil, reversed).
    const std::int64_t days = seconds / 86400;
    const std::int64_t second = seconds % 86400;
    // Counts days from 1 March of year 0. With years starting in March, the leap day comes last
    // and does not shift the other months.
    const std::int64_t z = days + 719468;
    const std::int64_t era = z / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    // Takes out the leap days before dividing by 365. For day 11016, dayOfEra is 146096: (146096 -
    // 100 + 4 - 1) / 365 gives 399, the era's last year.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Five months from March on have 153 days in all, which this spreads evenly. 0 is March and 11
    // is February: dayOfYear 365 gives 1827 / 153 = 11, and the next line gives day 29.
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const std::int64_t month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    // January and February end a year that began in March, so they belong to the next civil year:
    // 399 + 1600 + 1 = 2000.
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    const auto digits = [](std::int64_t value, std::size_t width) {
        std::string text = std::to_string(value);
        // Pads but never cuts; the comparison keeps the unsigned subtraction from wrapping when
        // the text is longer than the width.
        return std::string(text.size() < width ? width - text.size() : 0, '0') + text;
    };
    return digits(year, 4) + "-" + digits(month, 2) + "-" + digits(day, 2) + "T" + digits(second / 3600, 2) +
           ":" + digits(second / 60 % 60, 2) + ":" + digits(second % 60, 2) + "Z";
}
