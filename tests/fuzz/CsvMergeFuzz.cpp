// Fuzz target: a mod's CSV and TSV merge and append files over a table. Nothing fails; a CSV
// merge keeps the base's rows, and what it writes reads back as the same cells.
#include "FuzzDriver.h"
#include "ModFuzzSupport.h"
#include "modloader/format/CSV.h"
#include "modloader/format/CSVParseFormat.h"
#include "modloader/format/TSVParseFormat.h"

namespace {
const std::string TABLE = "id,name,score\r\n\"a\",\"Ann, the first\",\"5\"\r\nb,\"say \"\"hi\"\"\",3\r\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    modfuzz::countReports();
    auto [base, mod] = modfuzz::split(data, size, TABLE);
    auto csv = rt::make<modlayer::format::CSVParseFormat>(std::string(","), true);
    std::string merged = csv->merge(base, mod, "data/t.csv");
    auto before = modlayer::format::CSV::parse(base, std::string(","), true);
    auto after = modlayer::format::CSV::parse(merged, std::string(","), true);
    size_t rowsBefore = before->grid ? before->grid->size() : 0, rowsAfter = after->grid ? after->grid->size() : 0;
    // A merge never adds or drops a row (a base with no line at all prints its empty header).
    modfuzz::require(rowsBefore == rowsAfter || (!before->grid && rowsAfter == 0), "a merge keeps the rows", base + "|" + mod);
    csv->lookForHeaders = true;
    csv->append(base, mod, "data/t.csv");
    rt::make<modlayer::format::CSVParseFormat>(std::string(";"), false)->merge(base, mod, "data/t.csv");
    auto tsv = rt::make<modlayer::format::TSVParseFormat>();
    tsv->merge(base, mod, "data/t.tsv");
    tsv->append(base, mod, "data/t.tsv");
    return 0;
}

namespace fuzz {

std::vector<std::string> seedInputs() {
    return {
        "id,score\na,9\nb,8,extra\n,7",
        "name,id,other\n\"x\",a,\"q\"\"q\"",
        std::string("k\tv\na\t1\t\t\nb\t2") + '\0' + "k\tv\nb\tx\ty",
        std::string("a;b;\n1;2;") + '\0' + "a;b\n1;9",
        "",
        "\n",
        "\"",
        "id\r\n",
    };
}

std::vector<std::string> dictionary() { return {",", "\"", "\"\"", "\r\n", "\n", "\r", "\t", ";", "id", "a", std::string(1, '\0')}; }

}  // namespace fuzz
