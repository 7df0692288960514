// The yardstick of the console program's start: a C++ program that does nothing.
int main() {}
