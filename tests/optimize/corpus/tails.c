/* Common tails, returns from the middle, early exits and jumps to jumps. */
//! entry tails 0
//! entry pick 0
//! entry chain 0
//! entry early 0
//! entry flags 0
unsigned char p, q, r, t;

void tails(void)
{
    if (p == 0) {
        q = 1;
        r = r + p;
        t = q ^ r;
    } else {
        q = 2;
        r = r + p;
        t = q ^ r;
    }
}

void pick(void)
{
    if (p == q) {
        t = 5;
        return;
    }
    if (p == 0) {
        t = 9;
        return;
    }
    t = 3;
}

void chain(void)
{
    if (p != 0) {
        if (q != 0)
            goto out;
        r = 1;
    }
    t = r;
out:
    r = r ^ 0x0F;
}

void early(void)
{
    while (p != 0) {
        if (q == p)
            break;
        p = p - 1;
    }
    r = p;
}

void flags(void)
{
    t = p;
    if (t == 0 || q == 0)
        r = q;
    else
        r = t;
}
