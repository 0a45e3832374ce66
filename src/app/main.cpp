#include <cstdio>

namespace redline {
const char* Version();
}

int main(int argc, char** argv) {
    std::printf("redline %s\n", redline::Version());
    return 0;
}
