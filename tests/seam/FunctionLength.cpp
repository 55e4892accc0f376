#include "tests/seam/FunctionLength.h"

#include <sstream>

#include "tests/seam/SourceTree.h"

namespace seam {

namespace {

bool atLeftMargin(const std::string& line) { return !line.empty() && line[0] != ' ' && line[0] != '\t'; }

std::string trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The name before the signature's parameter list: its last word ("void PlayState::update(" gives
// "PlayState::update").
std::string nameOf(const std::string& head) {
    std::string before = trimmed(head.substr(0, head.find('(')));
    size_t space = before.find_last_of(" \t");
    return space == std::string::npos ? before : before.substr(space + 1);
}

bool opensFunction(const std::string& head) {
    size_t paren = head.find('(');
    if (paren == std::string::npos) return false;
    // A variable set from a call or a lambda ("auto f = [](int x) {") is no function.
    if (head.find('=') < paren) return false;
    for (const char* keyword : {"namespace", "struct", "class", "enum", "union", "extern"})
        if (startsWith(head, std::string(keyword) + " ")) return false;
    return nameOf(head) != "RT_REGISTER";
}

}  // namespace

std::vector<FunctionSpan> functionsIn(const std::string& text) {
    std::vector<FunctionSpan> spans;
    std::istringstream lines(text);
    std::string line;
    // The statement begun at the left margin and not yet ended, while outside a function.
    int statementStart = 0;
    std::string statement;
    bool inside = false;
    FunctionSpan current;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (inside) {
            if (line.starts_with("}")) {
                current.lines = number - current.firstLine + 1;
                spans.push_back(current);
                inside = false;
            }
            continue;
        }
        std::string content = trimmed(line);
        // A comment after the code (the format puts two spaces before it) is no part of it.
        if (size_t comment = content.find("  //"); comment != std::string::npos) content = trimmed(content.substr(0, comment));
        if (atLeftMargin(line)) {
            const bool afterTemplate = statementStart != 0 && startsWith(statement, "template");
            if (content.starts_with("#") || content.starts_with("//") || content.starts_with("/*") || content.starts_with("}")) {
                statementStart = 0;
                continue;
            }
            if (afterTemplate) {
                statement += " " + content;
            } else {
                statementStart = number;
                statement = content;
            }
        } else if (statementStart != 0 && !content.empty() && !content.starts_with("//")) {
            statement += " " + content;  // a signature going on over indented lines
        } else {
            continue;
        }
        if (statement.ends_with("{")) {
            if (opensFunction(statement)) {
                current = {nameOf(statement), statementStart, 0};
                inside = true;
            }
            statementStart = 0;
        } else if (statement.ends_with(";") || statement.ends_with("}")) {
            statementStart = 0;
        }
    }
    return spans;
}

std::string describe(const std::string& file, const FunctionSpan& function) {
    return file + ":" + std::to_string(function.firstLine) + ": " + function.name + ", " + std::to_string(function.lines) + " lines";
}

}  // namespace seam
