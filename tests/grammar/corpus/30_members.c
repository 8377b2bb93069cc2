/* A typedef name reused as a member name, and member access by dot and arrow. */
typedef int count;
struct record {
    int id;
    count count;
    struct record *next;
};

struct record r, *rp;

void members(void)
{
    r.id = 1;
    rp = &r;
    rp->id = 2;
    rp->next->next = rp;
    r.count = rp->count;
    (&r)->id = (*rp).id;
}
