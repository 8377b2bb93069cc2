/* Struct members reached directly, through a pointer and by array index. */
struct point {
    int x;
    int y;
};

struct point origin;
struct point corners[4];
struct point *cursor;

void move(struct point *p, int dx)
{
    p->x += dx;
    origin.y = p->y;
    corners[2].x = cursor->x;
}
