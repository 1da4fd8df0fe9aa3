namespace low {
int seen = 0; // test code is passed over
}
