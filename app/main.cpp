// Entry point; the command line and the frame loop are in app/.
int main() { return 0; }
