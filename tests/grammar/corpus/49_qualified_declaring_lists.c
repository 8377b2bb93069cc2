/* Declarations that give a storage class or qualifier but no type. */
static x, y = 2;
const c = 3, d;
volatile far v;
extern rom e1, e2;
static volatile sv = 1;

void locals(void)
{
    register r = 1, s;
    const k = 2;
    auto w;
}
