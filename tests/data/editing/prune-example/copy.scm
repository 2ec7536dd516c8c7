// kopia z 12 maja

// 2-3 3-2
node 300 0 none lines 0 0 0 2 
0 5 1 10 5.25 1
endline

// 3-4 4-3
node 300 0 none lines 0 0 0 2 
10 5 1 20 5 1
10 6 1 20 6 1
endline

// 4-5 5-4
node 300 0 none lines 0 0 0 2 
20 5 1 30 5 1
endline

