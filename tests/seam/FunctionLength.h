#pragma once
// How long the tree's functions are, read as the tree's format writes them: a definition
// starts at the left margin (with its template line, where it has one), its signature may go
// on over indented lines, and it ends at the first closing brace at the left margin after its
// opening one. Namespaces, classes and tables at namespace scope are not functions; nor is a
// class's registration table (RT_REGISTER), one line a member beside the class.
#include <string>
#include <vector>

namespace seam {

struct FunctionSpan {
    std::string name;  // as the signature names it ("PlayState::update")
    int firstLine = 0;
    int lines = 0;  // from the first line of its signature to its closing brace, both counted
};

// Every function of one file's text whose body takes more than its first line.
std::vector<FunctionSpan> functionsIn(const std::string& text);

// "source/play/PlayState.cpp:195: PlayState::create, 209 lines"
std::string describe(const std::string& file, const FunctionSpan& function);

}  // namespace seam
