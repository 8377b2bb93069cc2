/* Function bodies redeclare typedef names as array or pointer variables, then use them. */
typedef int T;
typedef char U;

void g1(void) { static char T[3]; T[0] = 1; }
void g2(void) { register char *T; T = 0; }
void g3(void) { char a, *T; a = 0; T = 0; }
void g4(void) { char b = 1, (*U)[2], c; b = c; U = 0; }
