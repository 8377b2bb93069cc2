/* Mixed control flow: a loop holds a continue, a switch and a goto that leaves both. */
int data[10];
int sum;

int process(int count)
{
    int i;
    sum = 0;
    for (i = 0; i < count; i++) {
        if (data[i] < 0)
            continue;
        switch (data[i] & 3) {
        case 0:
            sum += data[i];
            break;
        case 1:
            sum -= data[i];
            break;
        default:
            goto done;
        }
    }
done:
    while (sum > 100)
        sum >>= 1;
    do {
        /* Runs at least once, so 99 becomes 100 but 100 goes on to 102. */
        sum++;
    } while (sum & 1);
    return sum;
}
