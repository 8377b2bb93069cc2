/* Line markers change the current file name and line between declarations and inside a struct. */
int before;
#line 100 "included.h"
int from_header;
struct s {
#line 200 "other.h"
    int member;
};
#line 5 "55_line_markers.c"
void after(void)
{
    before = from_header;
}
