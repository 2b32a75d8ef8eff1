one.zrb
/dev/zero
../
missing.zbi

   
