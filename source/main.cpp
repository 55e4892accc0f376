// The game's program entry.
#include <cstdio>

int main(int, char**) {
    std::puts("tunevale");
    return 0;
}
