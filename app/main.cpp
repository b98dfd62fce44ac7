#include <cstdio>
int main() { std::puts("kaasu"); return 0; }
