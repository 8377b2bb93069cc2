/* Bit fields as registers and packed records use them: fields of one to
   eight bits at every position, signed and unsigned, in globals, locals,
   arrays and through pointers; tests, compound assignments and increments;
   the values of increments of signed fields (a one-bit field holds 0 or
   -1); a union over a structure of fields. */
#define CHECK(n, c) if (!(c)) return n

struct status {
    unsigned ready : 1;
    unsigned mode : 3;
    unsigned : 1;
    unsigned error : 1;
    signed level : 2;
};

struct packed {
    unsigned low : 4;
    unsigned high : 4;
    unsigned char whole;
    signed delta : 5;
    unsigned flag : 1;
};

union reg {
    unsigned char value;
    struct status bits;
};

struct packed records[3];

struct counters {
    signed one : 1;
    signed two : 2;
    unsigned flag : 1;
    signed three : 3;
};

struct counters counts;

/* The value of each increment and decrement of signed fields, read back as
   an int; 0 when all hold. */
static int step_signed(struct counters *c)
{
    int r;

    c->one = 0;
    r = ++c->one;
    if (r != -1 || c->one != -1)
        return 1;
    r = c->one++;
    if (r != -1 || c->one != 0)
        return 2;
    r = c->one--;
    if (r != 0 || c->one != -1)
        return 3;
    r = --c->one;
    if (r != 0 || c->one != 0)
        return 4;
    r = 0;
    if (++c->one)
        r = 1;
    if (c->one--)
        r += 2;
    if (r != 3 || c->one != 0)
        return 5;
    c->two = 1;
    r = ++c->two;
    if (r != -2 || c->two != -2)
        return 6;
    r = c->two--;
    if (r != -2 || c->two != 1)
        return 7;
    c->three = 3;
    r = c->three++;
    if (r != 3 || c->three != -4)
        return 8;
    r = --c->three;
    if (r != 3 || c->one != 0 || c->two != 1)
        return 9;
    c->flag = 0;
    r = ++c->flag;
    if (r != 1 || c->flag != 1)
        return 10;
    return 0;
}

static void update(struct status *s, unsigned char m)
{
    s->mode = m;
    s->ready = !s->ready;
    if (s->mode > 4)
        s->error = 1;
}

int main(void)
{
    struct counters lc;
    struct status st;
    union reg r;
    struct packed *p;
    unsigned char i, count = 0;

    st.ready = 0;
    st.mode = 0;
    st.error = 0;
    st.level = -1;
    update(&st, 5);
    CHECK(1, st.ready && st.mode == 5 && st.error && st.level == -1);
    update(&st, 2);
    CHECK(2, !st.ready && st.mode == 2);
    st.mode += 7;
    CHECK(3, st.mode == 1);
    st.mode--;
    CHECK(4, st.mode == 0 && st.level == -1);
    st.level++;
    CHECK(5, st.level == 0);
    st.level = 1;
    st.level++;
    CHECK(6, st.level == -2);
    r.value = 0;
    r.bits.mode = 7;
    r.bits.error = 1;
    CHECK(7, r.value == 0x2E);
    r.value = 0x81;
    CHECK(8, r.bits.ready && r.bits.mode == 0 && r.bits.level == -2);
    for (i = 0; i < 3; i++) {
        p = &records[i];
        p->low = i + 1;
        p->high = 15 - i;
        p->whole = 100 + i;
        p->delta = -i - 14;
        p->flag = i & 1;
    }
    CHECK(9, records[2].low == 3 && records[2].high == 13 && records[2].whole == 102);
    CHECK(10, records[2].delta == -16 && records[0].delta == -14 && records[1].flag && !records[2].flag);
    for (i = 0; i < 3; i++)
        if (records[i].flag)
            count++;
    CHECK(11, count == 1);
    records[1].high |= 1;
    records[1].low ^= 0xF;
    CHECK(12, records[1].high == 15 && records[1].low == 13);
    records[0].delta -= 3;
    CHECK(13, records[0].delta == 15);
    counts.one = 0;
    CHECK(14, ++counts.one == -1 && counts.one-- == -1 && counts.one == 0);
    lc.one = -1;
    CHECK(15, lc.one++ == -1 && --lc.one == -1);
    CHECK(16, step_signed(&counts) == 0);
    CHECK(17, step_signed(&lc) == 0);
    return 0;
}
