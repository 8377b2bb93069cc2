/* Each function redeclares the typedef name T through a different declarator, so after char the
   parser must take T as a new name. */
typedef int T;

void f1(void) { char T[3]; T[0] = 1; }
void f2(void) { char *T; T = 0; }
/* const applies to the pointer itself, so its value has to come from the initializer. */
void f3(void) { char * const T = 0; }
void f4(void) { char (*T)(void); T = 0; }
void f5(void) { char (*T)[2]; T = 0; }
void f6(void) { char *(T); T = 0; }
void f7(void) { char * const (T) = 0; }
void f8(void) { char **(T); T = 0; }
void f9(void) { char * volatile *(T); T = 0; }
void f10(void) { char (T[4]); T[1] = 0; }
void f11(void) { char ((*T)); T = 0; }
void f12(void) { char (*(T)); T = 0; }
void f13(void) { char (*(T))[5]; T = 0; }
void f14(void) { char (*(T(int))); T = 0; }
void f15(void) { char ((*T))(int); T = 0; }
void f16(void) { char T(int); }
