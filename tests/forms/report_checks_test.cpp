// The design checks in the report's texts: a group of their own in the
// table (the window, the plain text, HTML and PDF), each with its verdict
// and limit, and in the JSON as "checks": [...].

#include "forms/report_document.h"
#include "pair/geometry_report.h"
#include "pair/typed_design.h"

#include <gtest/gtest.h>

#include <string>

namespace trovana {
namespace {

using testing::typed;
using testing::typedPair;

struct Made {
    GeometryReport report;
    ReportTable table;
};

Made reportOf(const std::vector<testing::TypedInput>& inputs)
{
    const GearPairState s = testing::typedPair(inputs);
    Made m;
    m.report = buildGeometryReport(s.design, s.results);
    m.table = reportTable(m.report, s.design, "Trovana", "2027-01-04");
    return m;
}

// The pinion's tip typed 4 mm too large: the tip runs into the wheel's
// root, the outlines overlap, the tip is thin.
TEST(ReportChecks, TheTableEndsWithTheChecksAndTheirVerdicts)
{
    const Made m = reportOf({typed(Field::PinionTipDiameter, 112)});
    ASSERT_FALSE(m.table.sections.empty());
    const ReportTableSection& checks = m.table.sections.back();
    EXPECT_EQ(checks.title, "Checks");
    ASSERT_EQ(checks.rows.size(), m.report.checks.size());
    for (std::size_t i = 0; i < checks.rows.size(); ++i) {
        const DesignCheck& c = m.report.checks[i];
        const ReportRow& row = checks.rows[i];
        SCOPED_TRACE(c.id);
        EXPECT_EQ(row.verdict, c.verdict);
        const std::string mark = c.verdict == CheckVerdict::Ok ? "[ok] "
            : c.verdict == CheckVerdict::Warning                 ? "[WARNING] "
                                                                 : "[FAILS] ";
        EXPECT_EQ(row.description.rfind(mark + c.title, 0), 0u) << row.description;
        EXPECT_NE(row.description.find(c.text), std::string::npos);
        EXPECT_EQ(row.description.find("(limit ") != std::string::npos, !c.informative) << row.description;
    }
    const std::string text = reportPlainText(m.table);
    EXPECT_NE(text.find("[FAILS] Tip clearance of the pinion (limit 0.4000 mm): The pinion's tip runs 1.000 mm into "
                        "the wheel's root circle."),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("[FAILS] Overlap of the exact outlines in mesh"), std::string::npos);
    EXPECT_NE(text.find("[WARNING] Pointed tip of the pinion"), std::string::npos);
    EXPECT_NE(reportHtml(m.table).find("color: #a05000;"), std::string::npos);
}

TEST(ReportChecks, JsonListsEveryCheckWithItsVerdictValueAndLimit)
{
    const Made m = reportOf({typed(Field::PinionTeeth, 8)});
    const std::string json = reportJson(m.report, "0.1.0");
    const std::size_t list = json.find("\n  \"checks\": [\n");
    ASSERT_NE(list, std::string::npos) << json;
    for (const DesignCheck& c : m.report.checks) {
        SCOPED_TRACE(c.id);
        const std::string entry = "{\"id\": \"" + c.id + "\", \"verdict\": \"" + verdictName(c.verdict)
            + "\", \"value\": " + shortestNumber(c.value) + ", \"limit\": " + shortestNumber(c.limit);
        EXPECT_GT(json.find(entry), list) << json;
    }
    EXPECT_NE(json.find("{\"id\": \"contact_ratio\", \"verdict\": \"fails\""), std::string::npos);
    EXPECT_NE(json.find("{\"id\": \"undercut_1\", \"verdict\": \"warning\""), std::string::npos);
    // The specific sliding belongs to each gear, under its REXS ids.
    const std::size_t gear1 = json.find("\"gear_1\": {");
    const std::size_t gear2 = json.find("\"gear_2\": {");
    ASSERT_NE(gear1, std::string::npos);
    ASSERT_NE(gear2, std::string::npos);
    for (const char* id : {"\"specific_sliding_at_tip_diameter\"", "\"specific_sliding_at_root_diameter\""}) {
        const std::size_t first = json.find(id, gear1);
        EXPECT_LT(first, gear2) << id;
        EXPECT_LT(json.find(id, gear2), list) << id;
    }
    EXPECT_EQ(json.substr(json.size() - 8), "}\n  ]\n}\n");
}

}  // namespace
}  // namespace trovana
